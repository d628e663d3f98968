/*
 * Compares through the virtual getters, so different implementations can be equal.
 */
#include "IPAddress.h"

bool FInternetAddr::operator==(const FInternetAddr& Other) const
{
	uint32 Mine = 0;
	uint32 Theirs = 0;
	GetIp(Mine);
	Other.GetIp(Theirs);
	return Mine == Theirs && GetPort() == Other.GetPort();
}
