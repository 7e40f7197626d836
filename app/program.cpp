// The program's start routine lives here.
