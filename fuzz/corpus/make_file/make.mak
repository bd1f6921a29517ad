FORM1.FRM
MODULE1.BAS
Class1.cls
Grid.ocx
no dot here
Form=Binary.frm
Module=M; Old.bas
Class=C; Class1.cls
C:\Lib\Util.bas
Sub\Deep.bas
Missing.frm
UserControl1.ctl

Form1.frm
