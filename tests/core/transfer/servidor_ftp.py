"""FTP server (pyftpdlib) on 127.0.0.1 for the transfer tests: a free port, printed on the first
line. Arguments: ROOT USER PASSWORD [--sin-mlsd] [--cortar-subida] [--truncar-subida]
  --sin-mlsd        the server does not know MLSD (clients must use LIST)
  --cortar-subida   the connection is dropped as soon as upload data arrives
  --truncar-subida  every received file is cut to 10 bytes after the upload succeeds"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

raiz, usuario, clave = sys.argv[1:4]
opciones = set(sys.argv[4:])


class DTPCortada(DTPHandler):
    def handle_read(self):
        super().handle_read()
        if self.tot_bytes_received > 0:
            self.cmd_channel.close()

    handle_read_event = handle_read


class Manejador(FTPHandler):
    def on_file_received(self, archivo):
        if "--truncar-subida" in opciones:
            with open(archivo, "r+b") as f:
                f.truncate(10)


autorizador = DummyAuthorizer()
autorizador.add_user(usuario, clave, raiz, perm="elradfmwMT")
Manejador.authorizer = autorizador
if "--sin-mlsd" in opciones:
    Manejador.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}
if "--cortar-subida" in opciones:
    Manejador.dtp_handler = DTPCortada

logging.basicConfig(level=logging.ERROR)
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.socket.getsockname()[1], flush=True)
servidor.serve_forever(handle_exit=False)
