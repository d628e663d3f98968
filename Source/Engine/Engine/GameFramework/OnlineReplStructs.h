#pragma once

#include "CoreMinimal.h"
#include "Online/CoreOnline.h"
#include "UObject/StructOpsTypeTraits.h"
#include "OnlineReplStructs.generated.h"

class FArchive;
class UPackageMap;

/*
 * A player's platform id as the player states carry it across the net. Copies share the id
 * object, so code that compares ids by identity sees one player as one id until a new value
 * arrives.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FUniqueNetIdRepl
{
	GENERATED_BODY()

	// The longest id text and platform type name a peer may send.
	static constexpr int32 MaxIdLength = 256;
	static constexpr int32 MaxTypeLength = 64;

	FUniqueNetIdRepl() = default;
	FUniqueNetIdRepl(const FUniqueNetIdPtr& InId)
		: UniqueNetId(InId)
	{
	}

	bool IsValid() const { return UniqueNetId.IsValid() && UniqueNetId->IsValid(); }
	const FUniqueNetIdPtr& GetUniqueNetId() const { return UniqueNetId; }
	void SetUniqueNetId(const FUniqueNetIdPtr& InId) { UniqueNetId = InId; }
	FName GetType() const { return UniqueNetId.IsValid() ? UniqueNetId->GetType() : NAME_None; }
	FString ToString() const { return UniqueNetId.IsValid() ? UniqueNetId->ToString() : FString(); }
	// An id from its login option "<type>:<id>"; empty when the text has not that form, or a part
	// is empty, too long or holds a character other than letters, digits, "_", "-" and ".".
	static FUniqueNetIdRepl FromLoginOption(const FString& Option);
	FString ToLoginOption() const;

	// Equal values, not the same object.
	bool operator==(const FUniqueNetIdRepl& Other) const;
	bool operator!=(const FUniqueNetIdRepl& Other) const { return !(*this == Other); }

	// The type name and the id text; a value that is not an acceptable id reads as no id and is
	// refused.
	bool NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess);

private:
	FUniqueNetIdPtr UniqueNetId;
};

template <>
struct TStructOpsTypeTraits<FUniqueNetIdRepl> : public TStructOpsTypeTraitsBase2<FUniqueNetIdRepl>
{
	enum
	{
		WithNetSerializer = true,
	};
};
