#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

// A user's (or a session's) id on an online platform: its text and the platform's type. Two
// ids are equal when both agree; callers that need the very same record compare pointers. It
// lives below both the engine and the online subsystems, so a player state can carry one.
class COREONLINE_API FUniqueNetId
{
public:
	FUniqueNetId() = default;
	explicit FUniqueNetId(const FString& InId, FName InType = NAME_None)
		: Id(InId)
		, Type(InType)
	{
	}
	virtual ~FUniqueNetId();

	virtual FString ToString() const { return Id; }
	virtual FString ToDebugString() const { return FString::Printf(TEXT("%s:%s"), *Type.ToString(), *Id); }
	virtual bool IsValid() const { return !Id.IsEmpty(); }
	FName GetType() const { return Type; }

	bool operator==(const FUniqueNetId& Other) const { return Type == Other.Type && Id == Other.Id; }
	bool operator!=(const FUniqueNetId& Other) const { return !(*this == Other); }

private:
	FString Id;
	FName Type;
};

using FUniqueNetIdPtr = TSharedPtr<const FUniqueNetId>;
using FUniqueNetIdRef = TSharedRef<const FUniqueNetId>;

inline uint32 GetTypeHash(const FUniqueNetId& Id)
{
	return GetTypeHash(Id.ToString());
}
