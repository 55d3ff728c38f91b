"""A JACK MIDI source for the end-to-end tests, as a keyboard is one: a client with one
output port that sends the messages read from standard input, one message a line in hex
bytes ("b0 40 7f"). Run it as a process of its own, so that a test can kill it as a keyboard
is unplugged.

Usage: python3 jack_midi_source.py CLIENT_NAME"""

import ctypes
import ctypes.util
import sys
import threading

JACK_NULL_OPTION = 0
JACK_PORT_IS_OUTPUT = 0x2
MIDI_TYPE = b"8 bit raw midi"

jack = ctypes.CDLL(ctypes.util.find_library("jack"))
jack.jack_client_open.restype = ctypes.c_void_p
jack.jack_client_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
jack.jack_port_register.restype = ctypes.c_void_p
jack.jack_port_register.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                                    ctypes.c_ulong, ctypes.c_ulong]
jack.jack_port_get_buffer.restype = ctypes.c_void_p
jack.jack_port_get_buffer.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
jack.jack_midi_clear_buffer.argtypes = [ctypes.c_void_p]
jack.jack_midi_event_write.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_char_p,
                                       ctypes.c_size_t]
jack.jack_activate.argtypes = [ctypes.c_void_p]
PROCESS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_uint32, ctypes.c_void_p)
jack.jack_set_process_callback.argtypes = [ctypes.c_void_p, PROCESS, ctypes.c_void_p]

pending = []
lock = threading.Lock()


def main():
    status = ctypes.c_int(0)
    client = jack.jack_client_open(sys.argv[1].encode(), JACK_NULL_OPTION, ctypes.byref(status))
    if not client:
        sys.exit(f"no JACK client: status {status.value:#x}")
    port = jack.jack_port_register(client, b"out", MIDI_TYPE, JACK_PORT_IS_OUTPUT, 0)

    @PROCESS
    def process(frames, _):
        buffer = jack.jack_port_get_buffer(port, frames)
        jack.jack_midi_clear_buffer(buffer)
        with lock:
            for message in pending:
                jack.jack_midi_event_write(buffer, 0, message, len(message))
            pending.clear()
        return 0

    jack.jack_set_process_callback(client, process, None)
    jack.jack_activate(client)
    print("ready", flush=True)
    for line in sys.stdin:
        if line.strip():
            with lock:
                pending.append(bytes(int(byte, 16) for byte in line.split()))


if __name__ == "__main__":
    main()
