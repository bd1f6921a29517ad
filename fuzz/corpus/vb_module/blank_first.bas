  	 
Attribute VB_Name = "m"
Rem note
Rem
