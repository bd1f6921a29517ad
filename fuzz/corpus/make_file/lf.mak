Form1.frm
..\Shared\Common.bas
