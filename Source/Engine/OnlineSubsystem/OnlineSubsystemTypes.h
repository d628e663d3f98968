#pragma once

#include "CoreMinimal.h"

namespace EOnlineEnvironment
{
enum Type
{
	Development,
	Certification,
	Production,
	Unknown,
};
}

// A user's id on an online platform.
class ONLINESUBSYSTEM_API FUniqueNetId
{
public:
	FUniqueNetId() = default;
	explicit FUniqueNetId(const FString& InId)
		: Id(InId)
	{
	}
	virtual ~FUniqueNetId() = default;

	virtual FString ToString() const { return Id; }
	virtual bool IsValid() const { return !Id.IsEmpty(); }

private:
	FString Id;
};
