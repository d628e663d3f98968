#pragma once

#include "CoreMinimal.h"

// An internet address and port. Only numeric IPv4 text is read: names are never looked up.
class SOCKETS_API FInternetAddr
{
public:
	virtual ~FInternetAddr() = default;

	// Host byte order.
	virtual void SetIp(uint32 InAddr) = 0;
	virtual void GetIp(uint32& OutAddr) const = 0;
	// Dotted quad, optionally with ":port"; bIsValid is false (and the address unchanged) otherwise.
	virtual void SetIp(const TCHAR* InAddr, bool& bIsValid) = 0;
	virtual void SetPort(int32 InPort) = 0;
	virtual int32 GetPort() const = 0;
	virtual void SetLoopbackAddress() = 0;
	virtual void SetAnyAddress() = 0;
	virtual FString ToString(bool bAppendPort) const = 0;
	// An address other than 0.0.0.0.
	virtual bool IsValid() const = 0;
	virtual TSharedRef<FInternetAddr> Clone() const = 0;

	bool operator==(const FInternetAddr& Other) const;
	bool operator!=(const FInternetAddr& Other) const { return !(*this == Other); }
};
