# NMAKE make file
SOURCE=main.cpp
SOURCE = util.c
source=include\util.h
OBJS=main.obj util.obj
