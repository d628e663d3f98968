#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemTypes.h"

// A user as the platform shows them.
class FOnlineUser
{
public:
	virtual ~FOnlineUser() = default;

	virtual FUniqueNetIdRef GetUserId() const = 0;
	virtual FString GetRealName() const = 0;
	virtual FString GetDisplayName(const FString& Platform = FString()) const = 0;
	// False when the user has no such attribute.
	virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const = 0;
	// The picture as rows of RGBA bytes (Width * Height * 4); false when there is none.
	virtual bool GetAvatar(int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRGBA) const { return false; }
};
