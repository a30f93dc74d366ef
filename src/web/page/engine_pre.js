// Runs inside the engine's module before it starts: how the engine's UTF-16 texts are read.
const utf16 = new TextDecoder("utf-16le");
Module.textAt = (pointer, size) => utf16.decode(HEAPU8.subarray(pointer, pointer + 2 * size));
