# Writes the gzip form of IN (a file in the current folder) to OUT.
cmake_minimum_required(VERSION 3.25)
file(ARCHIVE_CREATE OUTPUT "${OUT}" PATHS "${IN}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9 MTIME 0)
