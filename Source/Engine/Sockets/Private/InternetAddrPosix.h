/*
 * Keeps the address as a plain 32-bit number and the port as 16 bits, both in host order. The
 * socket code swaps bytes only when it fills or reads a sockaddr_in.
 */
#pragma once

#include "IPAddress.h"

// An IPv4 address and port in host byte order.
class FInternetAddrPosix final : public FInternetAddr
{
public:
	FInternetAddrPosix() = default;
	FInternetAddrPosix(uint32 InAddr, int32 InPort)
		: Addr(InAddr)
		, Port(static_cast<uint16>(InPort))
	{
	}

	virtual void SetIp(uint32 InAddr) override { Addr = InAddr; }
	virtual void GetIp(uint32& OutAddr) const override { OutAddr = Addr; }
	virtual void SetIp(const TCHAR* InAddr, bool& bIsValid) override;
	// Only the low 16 bits are kept.
	virtual void SetPort(int32 InPort) override { Port = static_cast<uint16>(InPort); }
	virtual int32 GetPort() const override { return Port; }
	virtual void SetLoopbackAddress() override { Addr = 0x7f000001u; }
	// The port is left as it was.
	virtual void SetAnyAddress() override { Addr = 0; }
	virtual FString ToString(bool bAppendPort) const override;
	// Zero is both the initial value and the "any" address, so neither counts as valid, whatever
	// the port.
	virtual bool IsValid() const override { return Addr != 0; }
	virtual TSharedRef<FInternetAddr> Clone() const override { return MakeShared<FInternetAddrPosix>(Addr, Port); }

private:
	uint32 Addr = 0;
	uint16 Port = 0;
};
