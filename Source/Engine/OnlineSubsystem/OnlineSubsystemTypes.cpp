/*
 * Turns a login status into constant text; unlisted values read as NotLoggedIn.
 */
#include "OnlineSubsystemTypes.h"

const TCHAR* LexToString(ELoginStatus Status)
{
	switch (Status)
	{
	case ELoginStatus::UsingLocalProfile: return TEXT("UsingLocalProfile");
	case ELoginStatus::LoggedIn: return TEXT("LoggedIn");
	default: return TEXT("NotLoggedIn");
	}
}
