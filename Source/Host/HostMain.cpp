/*
 * Hands the process's arguments to the application and returns its exit code.
 */
#include "HostApplication.h"

int main(int ArgC, char** ArgV)
{
	FHostApplication Application;
	return Application.Run(ArgC, ArgV);
}
