#include "Interfaces/IPv4/IPv4Address.h"

#include "IPAddress.h"
#include "SocketSubsystem.h"

const FIPv4Address FIPv4Address::Any(0, 0, 0, 0);
const FIPv4Address FIPv4Address::InternalLoopback(127, 0, 0, 1);
const FIPv4Address FIPv4Address::LanBroadcast(255, 255, 255, 255);

bool FIPv4Address::Parse(const FString& AddressString, FIPv4Address& OutAddress)
{
	// The socket layer's reader is the one numeric reader; a port is not part of an address.
	if (AddressString.Contains(TEXT(":")))
	{
		return false;
	}
	TSharedRef<FInternetAddr> Addr = ISocketSubsystem::Get()->CreateInternetAddr();
	bool bValid = false;
	Addr->SetIp(*AddressString, bValid);
	if (!bValid)
	{
		return false;
	}
	Addr->GetIp(OutAddress.Value);
	return true;
}

FString FIPv4Address::ToString() const
{
	return FString::Printf(TEXT("%u.%u.%u.%u"), (Value >> 24) & 0xffu, (Value >> 16) & 0xffu, (Value >> 8) & 0xffu, Value & 0xffu);
}
