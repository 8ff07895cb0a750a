"""FTP server (pyftpdlib) on 127.0.0.1 for the transfer tests: a free port, printed on the first
line. Arguments: ROOT USER PASSWORD [options]
  --sin-mlsd            the server does not know MLSD (clients must use LIST)
  --cortar-subida       the control connection is dropped as soon as upload data arrives
  --cortar-datos        the data connection of an upload is dropped after its first 64 KiB
  --truncar-subida      every received file is cut to 10 bytes after the upload succeeds
  --listado-falla       once a file was received, every listing fails on its data connection
  --hora-recepcion=YYYYMMDDHHMMSS  every received file gets this modification time (UTC)
  --tls=CASO:CARPETA    explicit TLS (AUTH TLS) with a certificate of certificado_prueba.py"""
import calendar
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import certificado_prueba  # noqa: E402

raiz, usuario, clave = sys.argv[1:4]
opciones = {}
for a in sys.argv[4:]:
    nombre, _, valor = a.partition("=")
    opciones[nombre] = valor

tls = "--tls" in opciones
BaseControl = TLS_FTPHandler if tls else FTPHandler
BaseDatos = TLS_DTPHandler if tls else DTPHandler


class Datos(BaseDatos):
    def readable(self):
        # libcurl starts the data connection's TLS handshake before it sends the command;
        # pyftpdlib would take that early channel for a dropped one and close it.
        if tls and not self._initialized:
            return self._ssl_accepting or self._ssl_want_read
        return super().readable()

    def handle_read_event(self):
        super().handle_read_event()
        if not self.receive or self._closed:
            return
        if "--cortar-subida" in opciones and self.tot_bytes_received > 0:
            self.cmd_channel.close()
        elif "--cortar-datos" in opciones and self.tot_bytes_received > 65536:
            self._resp = ("426 Failure reading network stream.", logging.info)
            self.close()


class Manejador(BaseControl):
    recibido = False

    def on_file_received(self, archivo):
        Manejador.recibido = True
        if "--truncar-subida" in opciones:
            with open(archivo, "r+b") as f:
                f.truncate(10)
        if "--hora-recepcion" in opciones:
            t = calendar.timegm(time.strptime(opciones["--hora-recepcion"], "%Y%m%d%H%M%S"))
            os.utime(archivo, (t, t))

    def _listado_caido(self):
        if "--listado-falla" not in opciones or not Manejador.recibido:
            return False
        self._shutdown_connecting_dtp()
        self.respond("522 SSL connection failed: session reuse required")
        return True

    def ftp_LIST(self, path):
        if not self._listado_caido():
            return super().ftp_LIST(path)

    def ftp_MLSD(self, path):
        if not self._listado_caido():
            return super().ftp_MLSD(path)


autorizador = DummyAuthorizer()
autorizador.add_user(usuario, clave, raiz, perm="elradfmwMT")
Manejador.authorizer = autorizador
Manejador.dtp_handler = Datos
if "--sin-mlsd" in opciones:
    Manejador.proto_cmds = {k: v for k, v in BaseControl.proto_cmds.items() if k != "MLSD"}
if tls:
    caso, _, carpeta = opciones["--tls"].partition(":")
    Manejador.certfile, Manejador.keyfile = certificado_prueba.crear(caso, carpeta)
    # Data connections resume the control connection's TLS session, as with vsftpd; OpenSSL
    # refuses resumption on a context without a session id context.
    Manejador.get_ssl_context().set_session_id(b"torv-prueba")

logging.basicConfig(level=logging.ERROR)
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.socket.getsockname()[1], flush=True)
servidor.serve_forever(handle_exit=False)
