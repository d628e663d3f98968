// The inventory's keys: counts, changes and refused requests.
#include "Game/Components/Inventory.h"

#include "Engine/NetDriver.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Keeps one counter per key type in Keys, indexed by the enum value, and tells listeners when
	// a counter moves. ModifyKeys and ConsumeKeys both end in ApplyKeyChange on the host, which
	// clamps, stores and announces the new value. Without authority they forward the request to a
	// server RPC, whose implementation checks it and calls the same method again on the host.
	// OnRep_SetKeys is the shared end of both routes: it compares Keys with PreviousKeys, so the
	// host's direct call and an arriving array broadcast the same way.
	int32 IndexOf(EInventoryKeyType KeyType)
	{
		return static_cast<int32>(KeyType);
	}

	// The types whose counter can change: UNKNOWN and anything past the last never do.
	bool IsCountedType(EInventoryKeyType KeyType)
	{
		return KeyType > EInventoryKeyType::UNKNOWN && KeyType < EInventoryKeyType::_COUNT_;
	}
}

int32 UInventory::GetKeyTypeMaximum(EInventoryKeyType KeyType)
{
	switch (KeyType)
	{
	case EInventoryKeyType::DoorKey:
	case EInventoryKeyType::BossKey:
	case EInventoryKeyType::Fragment:
	case EInventoryKeyType::BiomeKey:
	case EInventoryKeyType::SkillNodeKey:
		return 99;
	case EInventoryKeyType::Currency:
	case EInventoryKeyType::SkillNodeCurrency:
		return MAX_int32;
	default:
		// Zero is no cap of zero: SaturatedCounter reads it as the int32 limit.
		return 0;
	}
}

bool UInventory::IsSavedKeyType(EInventoryKeyType KeyType)
{
	return KeyType == EInventoryKeyType::SkillNodeCurrency || KeyType == EInventoryKeyType::SkillNodeKey;
}

int32 UInventory::SaturatedCounter(int32 Old, int64 Amount, int32 Maximum)
{
	const int64 Limit = Maximum > 0 ? Maximum : MAX_int32;
	// The sum is made in 64 bits, so it cannot wrap before the clamp. With a maximum of 99, 98
	// plus 5 gives 99 and 3 minus 5 gives 0.
	return static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(Old) + Amount, 0, Limit));
}

int32 UInventory::GetKeyAmount(EInventoryKeyType KeyType) const
{
	// Keys may be shorter than the enum, as loaded data replaces the whole array; a type without a
	// slot reads as 0.
	return Keys.IsValidIndex(IndexOf(KeyType)) && KeyType < EInventoryKeyType::_COUNT_ ? Keys[IndexOf(KeyType)] : 0;
}

bool UInventory::HasEnoughKeys(EInventoryKeyType KeyType, int32 Amount) const
{
	// A type past the last holds nothing, so only a request for less than one is met.
	return KeyType < EInventoryKeyType::_COUNT_ ? GetKeyAmount(KeyType) >= Amount : Amount < 1;
}

bool UInventory::IsOwnerAlive() const
{
	return IsValid(CachedOwnerPlayer) && !CachedOwnerPlayer->IsActorBeingDestroyed();
}

bool UInventory::IsFromClient(const TCHAR* Call) const
{
	return UNetDriver::FindRemoteCallSender(this, FName(Call)) != nullptr;
}

void UInventory::LogRefusedRequest(const TCHAR* Call, EInventoryKeyType KeyType, int32 Amount, const TCHAR* Reason)
{
	UE_LOG_RATE_LIMITED(RefusedKeysWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused %s of %d for key type %d: %s"), *GetNameSafe(GetOwner()), Call, Amount,
		IndexOf(KeyType), Reason);
}

void UInventory::ModifyKeys(EInventoryKeyType KeyType, int32 Amount)
{
	if (Amount == 0 || !IsOwnerAlive() || !IsCountedType(KeyType))
	{
		return;
	}
	if (!GetOwner()->HasAuthority())
	{
		// No prediction: the counter changes when the host's array arrives.
		ServerModifyKeys(KeyType, Amount);
		return;
	}
	ApplyKeyChange(KeyType, Amount);
	if (Amount > 0)
	{
		ReportGain(KeyType, Amount);
	}
}

void UInventory::ApplyKeyChange(EInventoryKeyType KeyType, int32 Amount)
{
	const int32 Index = IndexOf(KeyType);
	if (!Keys.IsValidIndex(Index))
	{
		return;
	}
	const int32 Old = Keys[Index];
	const int32 New = SaturatedCounter(Old, Amount, GetKeyTypeMaximum(KeyType));
	// A change the clamp swallows, such as a gain at the maximum, ends here: nothing is stored or
	// announced.
	if (New == Old)
	{
		return;
	}
	Keys[Index] = New;
	// The engine runs a C++ rep notify only on receiving machines, so the host calls it to reach
	// its own listeners.
	OnRep_SetKeys();
	// Saved types are mirrored into SaveData at the same index, with the clamped value, so record
	// and counter agree.
	if (IsSavedKeyType(KeyType) && SaveData.Keys.IsValidIndex(Index))
	{
		SaveData.Keys[Index] = New;
		OnRep_SetSaveData();
	}
}

void UInventory::ReportGain(EInventoryKeyType KeyType, int32 Amount)
{
	// Only the machine that controls the player records the gain. ModifyKeys has already checked
	// that CachedOwnerPlayer is alive, which this dereference relies on.
	ACorvainPlayerState* State = CachedOwnerPlayer->IsLocallyControlled() ? CachedOwnerPlayer->GetPlayerState<ACorvainPlayerState>() : nullptr;
	if (IsValid(State))
	{
		State->StatsAddKeysCollected(KeyType, Amount);
	}
}

bool UInventory::ConsumeKeys(EInventoryKeyType KeyType, int32 Amount)
{
	// Zero and negative amounts must fail here, because the negation below would turn a negative
	// amount into a gain.
	if (Amount <= 0 || KeyType >= EInventoryKeyType::_COUNT_ || GetKeyAmount(KeyType) < Amount || !IsOwnerAlive())
	{
		return false;
	}
	if (GetOwner()->HasAuthority())
	{
		ApplyKeyChange(KeyType, -Amount);
	}
	else
	{
		ServerConsumeKeys(KeyType, Amount);
	}
	// Without authority this fires as soon as the request is sent, before the host has answered;
	// true then means "asked for", and the counter follows by replication.
	OnKeyUsed.Broadcast(KeyType, Amount);
	return true;
}

void UInventory::RemoveMoney(int32 Amount)
{
	// The negation of the smallest int32 does not fit; its saturated meaning does.
	ModifyKeys(EInventoryKeyType::Currency, Amount == MIN_int32 ? MAX_int32 : -Amount);
}

bool UInventory::TryRemoveMoney(int32 Amount)
{
	// Nothing to pay counts as paid, so a free purchase succeeds without touching the counter.
	if (Amount <= 0)
	{
		return true;
	}
	if (GetMoney() < Amount)
	{
		return false;
	}
	ModifyKeys(EInventoryKeyType::Currency, -Amount);
	return true;
}

void UInventory::ServerModifyKeys_Implementation(EInventoryKeyType KeyType, int32 Amount)
{
	if (IsFromClient(TEXT("ServerModifyKeys")))
	{
		// Gains are the host's to decide (pickups, shops, loot): a client only spends.
		if (Amount > 0)
		{
			LogRefusedRequest(TEXT("ServerModifyKeys"), KeyType, Amount, TEXT("a client adds nothing to its counters"));
			return;
		}
		// Widened before the negation, since the smallest int32 has no positive counterpart. A
		// request of -5 with 3 carried compares 5 with 3 and is refused.
		if (-static_cast<int64>(Amount) > GetKeyAmount(KeyType))
		{
			LogRefusedRequest(TEXT("ServerModifyKeys"), KeyType, Amount, TEXT("more than the player carries"));
			return;
		}
	}
	ModifyKeys(KeyType, Amount);
}

void UInventory::ServerConsumeKeys_Implementation(EInventoryKeyType KeyType, int32 Amount)
{
	// A lagging client may ask for keys it no longer has: refused here, never a disconnect.
	if (!HasEnoughKeys(KeyType, Amount))
	{
		LogRefusedRequest(TEXT("ServerConsumeKeys"), KeyType, Amount, TEXT("more than the player carries"));
		return;
	}
	// ConsumeKeys checks again and turns away zero or negative amounts, which HasEnoughKeys lets
	// through.
	ConsumeKeys(KeyType, Amount);
}

void UInventory::OnRep_SetKeys()
{
	// New slots start at zero, so the first run reports a whole counter as its delta: 7 keys
	// arrive as a change of 7.
	PreviousKeys.SetNumZeroed(KeyTypeCount);
	for (int32 Index = 1; Index < KeyTypeCount && Index < Keys.Num(); ++Index)
	{
		if (Keys[Index] == PreviousKeys[Index])
		{
			continue;
		}
		const int32 Delta = Keys[Index] - PreviousKeys[Index];
		// Stored before the broadcasts, so a listener that changes keys and comes back in here
		// does not announce this step a second time.
		PreviousKeys[Index] = Keys[Index];
		const EInventoryKeyType KeyType = static_cast<EInventoryKeyType>(Index);
		if (KeyType == EInventoryKeyType::Currency)
		{
			OnMoneyAmountChanged.Broadcast(Keys[Index], Delta);
		}
		OnKeyAmountChanged.Broadcast(KeyType, Keys[Index], Delta);
	}
}
