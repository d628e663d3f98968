// The inventory's bank of keys: deposits, withdrawals and transfers, and their server calls.
#include "Game/Components/Inventory.h"

#include "GameFramework/Actor.h"

namespace
{
	bool IsBankType(EInventoryKeyType KeyType)
	{
		return KeyType < EInventoryKeyType::_COUNT_;
	}

	// What the carried counter still has room for.
	int64 RoomFor(const UInventory& Inventory, EInventoryKeyType KeyType)
	{
		// A maximum of 0 or less means the type has no cap of its own, so MAX_int32 stands in. The
		// subtraction is done in 64 bits and floored at zero: maximum 99 with 90 carried leaves 9,
		// maximum 99 with 120 carried leaves 0, not -21.
		const int32 Maximum = UInventory::GetKeyTypeMaximum(KeyType);
		return FMath::Max<int64>(0, static_cast<int64>(Maximum > 0 ? Maximum : MAX_int32) - Inventory.GetKeyAmount(KeyType));
	}
}

int32 UInventory::GetBankKeyAmount(EInventoryKeyType KeyType) const
{
	// The saved array may be shorter than the enum, so the index is tested as well as the type.
	// Either failure reads as an empty bank, which makes the callers' clamps come out at zero.
	const int32 Index = static_cast<int32>(KeyType);
	return IsBankType(KeyType) && SaveData.KeysBank.IsValidIndex(Index) ? SaveData.KeysBank[Index] : 0;
}

void UInventory::BankModifyKeys(EInventoryKeyType KeyType, int32 Amount)
{
	const int32 Index = static_cast<int32>(KeyType);
	if (Amount == 0 || !IsBankType(KeyType) || !SaveData.KeysBank.IsValidIndex(Index) || GetOwner() == nullptr)
	{
		return;
	}
	if (!GetOwner()->HasAuthority())
	{
		ServerBankModifyKeys(KeyType, Amount);
		return;
	}
	const int32 New = SaturatedCounter(SaveData.KeysBank[Index], Amount, MAX_int32);
	if (New != SaveData.KeysBank[Index])
	{
		SaveData.KeysBank[Index] = New;
		OnRep_SetSaveData();
	}
}

// Clamps to what is banked: asking for 5 with 3 banked removes 3. A zero or negative Amount yields
// no positive count and does nothing, so this can't add keys.
void UInventory::BankRemoveKeys(EInventoryKeyType KeyType, int32 Amount)
{
	const int32 Removed = FMath::Min(GetBankKeyAmount(KeyType), Amount);
	if (Removed > 0)
	{
		BankModifyKeys(KeyType, -Removed);
	}
}

void UInventory::BankDepositKeys(EInventoryKeyType KeyType, int32 Amount)
{
	if (Amount > 0)
	{
		Transfer(KeyType, FMath::Min(Amount, GetKeyAmount(KeyType)));
	}
}

void UInventory::BankWithdrawKeys(EInventoryKeyType KeyType, int32 Amount)
{
	if (Amount > 0)
	{
		Transfer(KeyType, -FMath::Min(Amount, GetBankKeyAmount(KeyType)));
	}
}

// The sign carries the direction: positive moves keys into the bank, negative takes them out.
// Without authority the signed amount goes to the server unchanged.
void UInventory::Transfer(EInventoryKeyType KeyType, int32 Amount)
{
	if (Amount == 0 || !IsBankType(KeyType) || !IsOwnerAlive())
	{
		return;
	}
	if (!GetOwner()->HasAuthority())
	{
		ServerBankTransferKeys(KeyType, Amount);
		return;
	}
	// MIN_int32 has no positive int32 counterpart, so negating it would overflow; it becomes
	// MAX_int32, and TransferFromBank then cuts that to what is banked.
	Amount > 0 ? TransferToBank(KeyType, Amount) : TransferFromBank(KeyType, Amount == MIN_int32 ? MAX_int32 : -Amount);
}

int32 UInventory::TransferToBank(EInventoryKeyType KeyType, int32 Amount)
{
	// Only what the bank can still hold leaves the carried counter.
	const int64 BankRoom = static_cast<int64>(MAX_int32) - GetBankKeyAmount(KeyType);
	// The smallest of three limits wins: 50 asked, 30 carried and bank room for 10 moves 10.
	const int32 Moved = static_cast<int32>(FMath::Min<int64>(FMath::Min(Amount, GetKeyAmount(KeyType)), BankRoom));
	if (Moved <= 0)
	{
		return 0;
	}
	BankModifyKeys(KeyType, Moved);
	ApplyKeyChange(KeyType, -Moved);
	return Moved;
}

int32 UInventory::TransferFromBank(EInventoryKeyType KeyType, int32 Amount)
{
	// Only what the carried counter has room for leaves the bank; the rest stays banked.
	const int32 Moved = static_cast<int32>(FMath::Min<int64>(FMath::Min(Amount, GetBankKeyAmount(KeyType)), RoomFor(*this, KeyType)));
	if (Moved <= 0)
	{
		return 0;
	}
	BankModifyKeys(KeyType, -Moved);
	ApplyKeyChange(KeyType, Moved);
	return Moved;
}

void UInventory::ServerBankModifyKeys_Implementation(EInventoryKeyType KeyType, int32 Amount)
{
	if (IsFromClient(TEXT("ServerBankModifyKeys")))
	{
		if (Amount > 0)
		{
			LogRefusedRequest(TEXT("ServerBankModifyKeys"), KeyType, Amount, TEXT("a client adds nothing to its bank"));
			return;
		}
		// Negated in 64 bits so MIN_int32 can't overflow. A request of -5 against 3 banked keys is
		// refused here instead of being clamped.
		if (-static_cast<int64>(Amount) > GetBankKeyAmount(KeyType))
		{
			LogRefusedRequest(TEXT("ServerBankModifyKeys"), KeyType, Amount, TEXT("more than the bank holds"));
			return;
		}
	}
	BankModifyKeys(KeyType, Amount);
}

void UInventory::ServerBankTransferKeys_Implementation(EInventoryKeyType KeyType, int32 Amount)
{
	const bool bFromClient = IsFromClient(TEXT("ServerBankTransferKeys"));
	const int64 Wanted = FMath::Abs(static_cast<int64>(Amount));
	if (bFromClient && Wanted > (Amount > 0 ? GetKeyAmount(KeyType) : GetBankKeyAmount(KeyType)))
	{
		LogRefusedRequest(TEXT("ServerBankTransferKeys"), KeyType, Amount, Amount > 0 ? TEXT("more than the player carries") : TEXT("more than the bank holds"));
		return;
	}
	// Transfer clamps again, so an accepted withdrawal can still move fewer keys than asked when
	// the carried counter is nearly full.
	Transfer(KeyType, Amount);
}
