x = 1; /* note
/* a */ int y;
/*/
*/
{
}
{ int a;
};
} ;
} else {
}//
}/* c
  }  '
#define MAX 10
*p = 0;
	{	
"}"
