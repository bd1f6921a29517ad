' header comment
Attribute VB_Name = "m"
x = 1
