"""Self-signed server certificates for the TLS transfer tests. Usage: CASO CARPETA, where CASO is
  valido      for 127.0.0.1, valid from yesterday to tomorrow
  vencido     for 127.0.0.1, expired five days ago
  otro_nombre valid, but for the host ftp.otro.example only
Writes CARPETA/servidor.pem (the certificate, also the authority that trusts it) and
CARPETA/clave.pem (its private key)."""
import os
import random
import sys
import warnings

from OpenSSL import crypto

DIA = 24 * 3600
CASOS = {
    "valido": (b"IP:127.0.0.1", -DIA, DIA),
    "vencido": (b"IP:127.0.0.1", -10 * DIA, -5 * DIA),
    "otro_nombre": (b"DNS:ftp.otro.example", -DIA, DIA),
}


def crear(caso, carpeta):
    nombre, desde, hasta = CASOS[caso]
    clave = crypto.PKey()
    clave.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.set_serial_number(random.randrange(1, 2**62))
    cert.get_subject().CN = nombre.split(b":")[1].decode()
    cert.set_issuer(cert.get_subject())
    cert.gmtime_adj_notBefore(desde)
    cert.gmtime_adj_notAfter(hasta)
    cert.set_pubkey(clave)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        cert.add_extensions([
            crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
            crypto.X509Extension(b"subjectAltName", False, nombre),
        ])
    cert.sign(clave, "sha256")
    certificado = os.path.join(carpeta, "servidor.pem")
    privada = os.path.join(carpeta, "clave.pem")
    with open(certificado, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(privada, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, clave))
    os.chmod(privada, 0o600)
    return certificado, privada


if __name__ == "__main__":
    crear(sys.argv[1], sys.argv[2])
