// The actions the File and DataBuffer objects share, on the stream the object holds: each
// handler of the two types reads its parameters here. stream is null when the object has no
// stream (or, for a file, none open in the mode the action needs); the action then answers as
// for a failure.
#pragma once

struct ActionCall;
class CStreamFile;

void StreamGetLength(const ActionCall& call, CStreamFile* stream);
void StreamGetPosition(const ActionCall& call, CStreamFile* stream);
void StreamSeek(const ActionCall& call, CStreamFile* stream);

void StreamReadText(const ActionCall& call, CStreamFile* stream);
void StreamReadByte(const ActionCall& call, CStreamFile* stream);
// The array becomes a block of the count asked for: the bytes read, then zeros (all zeros at
// the end of the data); the result is the number read.
void StreamReadToByteArray(const ActionCall& call, CStreamFile* stream);
void StreamReadChar(const ActionCall& call, CStreamFile* stream);
void StreamReadLine(const ActionCall& call, CStreamFile* stream);
void StreamReadUntil(const ActionCall& call, CStreamFile* stream);

// Writes answer "1", or "0" when there is no stream or the write fails.
void StreamWriteText(const ActionCall& call, CStreamFile* stream);
void StreamWriteByteArray(const ActionCall& call, CStreamFile* stream);
void StreamWriteLine(const ActionCall& call, CStreamFile* stream);
// A data buffer's whole contents at the stream's position (a buffer named as its own source
// appends a copy of its contents).
void StreamWriteBuffer(const ActionCall& call, CStreamFile* stream);
