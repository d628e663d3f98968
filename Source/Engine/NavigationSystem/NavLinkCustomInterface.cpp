#include "NavLinkCustomInterface.h"

uint32 INavLinkCustomInterface::GetUniqueId()
{
	// Ids are made on the game thread, as links register.
	static uint32 NextId = 1;
	return NextId++;
}
