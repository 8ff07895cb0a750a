"""HTTP server on 127.0.0.1 (a free port, printed on the first line) that answers every request
with the Date header given as its argument."""
import http.server
import sys

FECHA = sys.argv[1]


class Manejador(http.server.BaseHTTPRequestHandler):
    def date_time_string(self, timestamp=None):
        return FECHA

    def do_HEAD(self):
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        self.do_HEAD()

    def log_message(self, *args):
        pass


servidor = http.server.HTTPServer(("127.0.0.1", 0), Manejador)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
