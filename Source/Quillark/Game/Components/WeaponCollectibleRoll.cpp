// The weapon pickup's random meta-modifier rolls.
#include "Game/Components/WeaponCollectible.h"

#include "Game/Components/MetaModifierComponent.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
	// Per placeholder index, the one type its family draws; every other type of the list is
	// excluded for it (the first, the plain placeholder, excludes nothing).
	const EMetaModifierType PlaceholderTypes[AWeaponCollectible::PlaceholderCount] = {
		EMetaModifierType::Artefact,
		EMetaModifierType::WeaponMod_Pos_Free,
		EMetaModifierType::WeaponMod_Neg_Free,
		EMetaModifierType::WeaponMod_Pos_Req,
		EMetaModifierType::WeaponMod_Neg_Req,
		EMetaModifierType::WeaponMod_Pos_Req_Shop,
		EMetaModifierType::WeaponMod_Neg_Req_Shop,
		EMetaModifierType::WeaponMod_Pos_Free_Shop,
		EMetaModifierType::WeaponMod_Neg_Free_Shop,
	};

	// Relies on the four shop types standing next to each other in the enum; a shop type declared
	// outside this range would be rolled as an ordinary one.
	bool IsShopType(EMetaModifierType Type)
	{
		return Type >= EMetaModifierType::WeaponMod_Pos_Req_Shop && Type <= EMetaModifierType::WeaponMod_Neg_Free_Shop;
	}

	FSpawnArg* FindMutableSpawnArg(TArray<FSpawnArg>& Args, FName Name)
	{
		return Args.FindByPredicate([Name](const FSpawnArg& Arg) { return Arg.Name == Name; });
	}

	// A data value as a count: truncated towards zero, within int32, 0 for what is no number.
	int32 ToCount(double Value)
	{
		if (!FMath::IsFinite(Value))
		{
			return 0;
		}
		// The clamp comes before the cast because converting a double outside the int32 range is
		// undefined; 2.9 becomes 2 and -2.9 becomes -2.
		return (int32)FMath::Clamp(Value, (double)MIN_int32, (double)MAX_int32);
	}

	bool HasAnyTag(const TSet<FName>& Tags, const TSet<FName>& Of)
	{
		for (const FName& Tag : Tags)
		{
			if (Of.Contains(Tag))
			{
				return true;
			}
		}
		return false;
	}

	// Some trait has as many arguments as the entry and only names the entry's arguments carry.
	bool DuplicatesATrait(const FWeaponMetaModifierSpawnInfo& Info, const TArray<FWeaponCollectibleMetaModifier>& Traits)
	{
		for (const FWeaponCollectibleMetaModifier& Trait : Traits)
		{
			if (Trait.SpawnArgs.Num() != Info.SpawnArgs.Num())
			{
				continue;
			}
			// Only the argument names are compared, so two modifiers that set the same properties
			// to different values still count as duplicates.
			const bool bNamesOutsideTheEntry = Trait.SpawnArgs.ContainsByPredicate([&Info](const FSpawnArg& Arg) { return FindSpawnArg(Info.SpawnArgs, Arg.Name) == nullptr; });
			if (!bNamesOutsideTheEntry)
			{
				return true;
			}
		}
		return false;
	}

	// A missing, zero or negative count adds nothing. A count of 2.5 rounds to 3 placeholders, and
	// 500 is cut to 64.
	void AddPlaceholders(TArray<FWeaponCollectibleMetaModifier>& Traits, const TArray<FSpawnArg>& Args, const TCHAR* CountName, FName Placeholder)
	{
		const FSpawnArg* Count = FindSpawnArg(Args, FName(CountName));
		// Content asks for a handful; a count beyond any weapon's is bad data, not a request.
		const int32 Wanted = Count != nullptr ? FMath::Min(ToCount(std::round(Count->Value)), AWeaponCollectible::MaxRolledTraits) : 0;
		for (int32 Index = 0; Index < Wanted; ++Index)
		{
			Traits.Add({Placeholder, {}});
		}
	}

	// One roll's running state: what may no longer be drawn, what later traits may not carry,
	// and the code names the weapon already holds.
	struct FTraitRoll
	{
		TSubclassOf<APlayerWeapon> WeaponClass;
		// The caller's own list, not a copy. Adding partners can reallocate it, so the roll works
		// with indices and must not keep a reference to an element across an addition.
		TArray<FWeaponCollectibleMetaModifier>& Traits;
		// The pickup's weighted draw, handed in by the pickup (it is not public).
		void (*Draw)(TSubclassOf<APlayerWeapon>, const TSet<FName>&, const TSet<EMetaModifierType>&, FName&, const FWeaponMetaModifierSpawnInfo*&);
		// Names no placeholder may draw. It only grows during the roll, so a candidate rejected
		// for one placeholder is not offered to a later one either.
		TSet<FName> Excluded;
		TSet<FName> Blocked;
		// Kept apart from Excluded, which from the start also contains the listed traits still
		// waiting to be resolved; testing that set in Resolve would throw all of those out.
		TSet<FName> Held;

		// Draws for the placeholder at Index until a candidate is taken (the trait becomes that
		// code name) or none is left (it becomes None).
		void DrawFor(int32 Index, int32 Placeholder)
		{
			// Stays empty for placeholder 0, which therefore draws from every type. Placeholder 3
			// excludes the other eight types in the table and leaves WeaponMod_Pos_Req.
			TSet<EMetaModifierType> ExcludedTypes;
			for (int32 Other = 0; Placeholder > 0 && Other < AWeaponCollectible::PlaceholderCount; ++Other)
			{
				if (Other != Placeholder)
				{
					ExcludedTypes.Add(PlaceholderTypes[Other]);
				}
			}
			// Ends because each rejected candidate joins Excluded, so the next draw has one fewer
			// to choose from.
			for (;;)
			{
				FName CodeName;
				const FWeaponMetaModifierSpawnInfo* Info = nullptr;
				Draw(WeaponClass, Excluded, ExcludedTypes, CodeName, Info);
				if (Info == nullptr)
				{
					// The walk in GetSpawnArgs looks at this index again and removes the None
					// entry.
					Traits[Index].CodeName = NAME_None;
					return;
				}
				if (DuplicatesATrait(*Info, Traits) || HasAnyTag(Info->ModTags, Blocked))
				{
					Excluded.Add(CodeName);
					continue;
				}
				// Only the name is set here; the walk meets the same index next as a concrete
				// trait, and Resolve fills in its arguments.
				Traits[Index].CodeName = CodeName;
				return;
			}
		}

		// Resolves the concrete trait at Index; false when it cannot stay.
		bool Resolve(int32 Index)
		{
			const FName CodeName = Traits[Index].CodeName;
			const FWeaponMetaModifierSpawnInfo* Info = APlayerWeapon::MetaModSpawnInfos.Find(CodeName);
			// A weapon never carries one trait twice: a name already held goes, wherever it came from.
			if (Info == nullptr || HasAnyTag(Info->ModTags, Blocked) || Held.Contains(CodeName))
			{
				return false;
			}
			ApplySpawnArgs(Traits[Index].SpawnArgs, Info->SpawnArgs, UMetaModifierComponent::StaticClass());
			// Added after the trait's own tags were tested, so a trait that blocks a tag it
			// carries itself still stays.
			Blocked.Append(Info->ModBlockedTags);
			Excluded.Add(CodeName);
			Held.Add(CodeName);
			// Runs after the blocked tags are recorded, so a partner that this trait itself blocks
			// is not added.
			if (Info->ModRequiredTags.Num() > 0)
			{
				AddPartners(Info->ModRequiredTags);
			}
			return true;
		}

		// Adds every eligible entry carrying at least one required tag, not just one per tag: if
		// three entries carry it, all three join. They go to the end of the list without
		// arguments, and the walk resolves them later, which may bring in further partners.
		void AddPartners(const TSet<FName>& Required)
		{
			for (const TPair<FName, FWeaponMetaModifierSpawnInfo>& Entry : APlayerWeapon::MetaModSpawnInfos)
			{
				// A partner added for an earlier trait may still be unresolved and so missing from
				// Excluded; looking through the list keeps it from being added twice.
				const bool bAlreadyThere = Traits.ContainsByPredicate([&Entry](const FWeaponCollectibleMetaModifier& Trait) { return Trait.CodeName == Entry.Key; });
				if (Excluded.Contains(Entry.Key) || bAlreadyThere || HasAnyTag(Entry.Value.ModTags, Blocked) || !HasAnyTag(Entry.Value.ModTags, Required))
				{
					continue;
				}
				Traits.Add({Entry.Key, {}});
			}
		}
	};
}

const FName AWeaponCollectible::Random_MetaModifierName(TEXT("(random)"));
const FName AWeaponCollectible::Random_Pos_Free_MetaModifierName(TEXT("(random-pos-free)"));
const FName AWeaponCollectible::Random_Neg_Free_MetaModifierName(TEXT("(random-neg-free)"));
const FName AWeaponCollectible::Random_Pos_Req_MetaModifierName(TEXT("(random-pos-req)"));
const FName AWeaponCollectible::Random_Neg_Req_MetaModifierName(TEXT("(random-neg-req)"));
const FName AWeaponCollectible::Random_Pos_Req_Shop_MetaModifierName(TEXT("(random-pos-req-shop)"));
const FName AWeaponCollectible::Random_Neg_Req_Shop_MetaModifierName(TEXT("(random-neg-req-shop)"));
const FName AWeaponCollectible::Random_Pos_Free_Shop_MetaModifierName(TEXT("(random-pos-free-shop)"));
const FName AWeaponCollectible::Random_Neg_Free_Shop_MetaModifierName(TEXT("(random-neg-free-shop)"));
const FName AWeaponCollectible::None_MetaModifierName(NAME_None);

bool AWeaponCollectible::IsPlayerWeaponClass(const UClass* Class)
{
	return IsValid(Class) && Class->IsChildOf(APlayerWeapon::StaticClass());
}

int32 AWeaponCollectible::GetPlaceholderIndex(FName CodeName)
{
	// The order must match PlaceholderTypes, because the index returned here selects the type
	// there. None_MetaModifierName is not in the table, so it gives INDEX_NONE and the walk
	// handles it separately.
	const FName* const Placeholders[PlaceholderCount] = {
		&Random_MetaModifierName,
		&Random_Pos_Free_MetaModifierName,
		&Random_Neg_Free_MetaModifierName,
		&Random_Pos_Req_MetaModifierName,
		&Random_Neg_Req_MetaModifierName,
		&Random_Pos_Req_Shop_MetaModifierName,
		&Random_Neg_Req_Shop_MetaModifierName,
		&Random_Pos_Free_Shop_MetaModifierName,
		&Random_Neg_Free_Shop_MetaModifierName,
	};
	for (int32 Index = 0; Index < PlaceholderCount; ++Index)
	{
		if (*Placeholders[Index] == CodeName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// The steps depend on their order: the template is resolved first because the trait counts are
// read from it, the exclusions are filled before any draw, and only then does the walk settle the
// traits one by one.
void AWeaponCollectible::GetSpawnArgs(TArray<FSpawnArg>& OutSpawnArgs, TArray<FWeaponCollectibleMetaModifier>& InOutMetaModifiers,
	TSubclassOf<APlayerWeapon> InWeaponClass, int32 InUpgradeSlots, float Progress, bool bShop)
{
	if (const TArray<FSpawnArg>* Template = APlayerWeapon::GetTemplateSpawnArgs(InWeaponClass, Progress))
	{
		ApplySpawnArgs(OutSpawnArgs, *Template, IsPlayerWeaponClass(InWeaponClass.Get()) ? InWeaponClass.Get() : nullptr);
	}
	// Overwrites an existing "Slots" value only; when the arguments have no such group or child,
	// the requested count has no effect.
	if (InUpgradeSlots >= 0)
	{
		FSpawnArg* Group = FindMutableSpawnArg(OutSpawnArgs, FName(TEXT("UpgradeSlots[0]")));
		FSpawnArg* Slots = Group != nullptr ? FindMutableSpawnArg(Group->Children, FName(TEXT("Slots"))) : nullptr;
		if (Slots != nullptr)
		{
			Slots->Value = InUpgradeSlots;
		}
	}
	// A list that already holds any trait, even a single placeholder, turns off all three counts.
	if (InOutMetaModifiers.IsEmpty())
	{
		AddPlaceholders(InOutMetaModifiers, OutSpawnArgs, TEXT("ModCount"), Random_MetaModifierName);
		AddPlaceholders(InOutMetaModifiers, OutSpawnArgs, TEXT("ModCountPositive"), Random_Pos_Req_MetaModifierName);
		AddPlaceholders(InOutMetaModifiers, OutSpawnArgs, TEXT("ModCountNegative"), Random_Neg_Req_MetaModifierName);
	}
	FTraitRoll Roll{InWeaponClass, InOutMetaModifiers, &GetRandomMetaModifier};
	// Keeps an earlier placeholder from drawing a trait listed further down. With "(random)"
	// followed by X, drawing X first would make the listed X a duplicate and leave the weapon one
	// trait short.
	for (const FWeaponCollectibleMetaModifier& Trait : InOutMetaModifiers)
	{
		Roll.Excluded.Add(Trait.CodeName);
	}
	for (const TPair<FName, FWeaponMetaModifierSpawnInfo>& Entry : APlayerWeapon::MetaModSpawnInfos)
	{
		// A shop roll excludes the ordinary entries and an ordinary roll the shop ones. This
		// limits draws and partners; a concrete trait already in the list is kept, since Resolve
		// does not look at Excluded.
		if (IsShopType(Entry.Value.Type) != bShop)
		{
			Roll.Excluded.Add(Entry.Key);
		}
	}
	// The list grows (partners) and shrinks (removals) during the walk; a removal moves the last
	// trait into the hole, which is looked at next.
	int32 Index = 0;
	// Take "(random)", None, A. Index 0 is drawn as B and then resolved, index 1 is None and is
	// removed, A moves into index 1 and is resolved, and the walk ends with B, A.
	while (Index < InOutMetaModifiers.Num())
	{
		const FName CodeName = InOutMetaModifiers[Index].CodeName;
		const int32 Placeholder = GetPlaceholderIndex(CodeName);
		if (CodeName.IsNone())
		{
			InOutMetaModifiers.RemoveAtSwap(Index);
		}
		else if (Placeholder != INDEX_NONE)
		{
			// Index stays put, so the next pass sees either the drawn name or None.
			Roll.DrawFor(Index, Placeholder);
		}
		else if (Roll.Resolve(Index))
		{
			++Index;
		}
		else
		{
			InOutMetaModifiers.RemoveAtSwap(Index);
		}
	}
}

void AWeaponCollectible::GetRandomMetaModifier(TSubclassOf<APlayerWeapon> InWeaponClass, const TSet<FName>& ExcludedCodeNames,
	const TSet<EMetaModifierType>& ExcludedTypes, FName& OutCodeName, const FWeaponMetaModifierSpawnInfo*& OutInfo)
{
	OutCodeName = None_MetaModifierName;
	OutInfo = nullptr;
	const UClass* Class = InWeaponClass.Get();
	if (!IsPlayerWeaponClass(Class))
	{
		// Leaves before the random draw, so a class that is no player weapon does not advance the
		// random sequence.
		return;
	}
	const FString ClassName = Class->GetName();
	TArray<TPair<FName, const FWeaponMetaModifierSpawnInfo*>, TInlineAllocator<64>> Candidates;
	float WeightSum = 0.f;
	for (const TPair<FName, FWeaponMetaModifierSpawnInfo>& Entry : APlayerWeapon::MetaModSpawnInfos)
	{
		// Matches the exact class name regardless of case; a subclass of a disabled class is not
		// disabled by it.
		const bool bDisabled = Entry.Value.DisabledClasses.ContainsByPredicate([&ClassName](const FString& Disabled) { return Disabled.Equals(ClassName, ESearchCase::IgnoreCase); });
		if (ExcludedCodeNames.Contains(Entry.Key) || ExcludedTypes.Contains(Entry.Value.Type) || bDisabled)
		{
			continue;
		}
		Candidates.Add({Entry.Key, &Entry.Value});
		WeightSum += Entry.Value.SpawnWeight;
	}
	// Drawn before the check for candidates, so the random sequence advances by the same amount
	// whether or not anything can be chosen.
	const int32 Draw = FMath::Rand();
	if (Candidates.IsEmpty())
	{
		return;
	}
	// Walks the weights until the value falls inside one. With weights 1, 3 and 2 the sum is 6; a
	// value of 3 passes the first, leaving 2, which is below 3, so the second is chosen.
	float Value = (float)Draw * RandFactor * WeightSum;
	// The first candidate is the fallback when no weight exceeds the value, as when all weights
	// are zero or rounding carries the value past the last one.
	int32 Chosen = 0;
	for (int32 Index = 0; Index < Candidates.Num(); ++Index)
	{
		const float Weight = Candidates[Index].Value->SpawnWeight;
		if (Value < Weight)
		{
			Chosen = Index;
			break;
		}
		Value -= Weight;
	}
	OutCodeName = Candidates[Chosen].Key;
	OutInfo = Candidates[Chosen].Value;
}

void AWeaponCollectible::GetUpgradeSlots(TArray<int32>& OutSlots, const TArray<FSpawnArg>& SpawnArgs, const APlayerWeapon* InWeaponObject,
	TSubclassOf<APlayerWeapon> InWeaponClass)
{
	OutSlots.Reset();
	if (IsValid(InWeaponObject))
	{
		for (const FGunSlotUpgrades& Group : InWeaponObject->UpgradeSlots)
		{
			OutSlots.Add(Group.Slots.Num());
		}
		return;
	}
	const UClass* Class = InWeaponClass.Get();
	if (!IsPlayerWeaponClass(Class))
	{
		return;
	}
	// The class default supplies only the number of groups. Each starts at 0 and stays there
	// unless an argument names it.
	OutSlots.SetNumZeroed(GetDefault<APlayerWeapon>(Class)->UpgradeSlots.Num());
	for (const FSpawnArg& Arg : SpawnArgs)
	{
		const FString Name = Arg.Name.ToString();
		int32 Open = INDEX_NONE;
		int32 Close = INDEX_NONE;
		// Needs at least one character between the brackets: "UpgradeSlots[1]" has them at 12 and
		// 14 and yields "1", while "UpgradeSlots[]" is skipped.
		if (!Name.StartsWith(TEXT("UpgradeSlots["), ESearchCase::IgnoreCase) || !Name.FindChar(TEXT('['), Open) || !Name.FindLastChar(TEXT(']'), Close) || Close <= Open + 1)
		{
			continue;
		}
		const int32 Group = FCString::Atoi(*Name.Mid(Open + 1, Close - Open - 1));
		// Arguments cannot add groups beyond those of the class default.
		if (!OutSlots.IsValidIndex(Group))
		{
			continue;
		}
		if (Arg.Children.Num() > 0)
		{
			// The count comes either from a "Slots" child or, for an argument without children,
			// from its own value. If a group is named twice, the later argument wins.
			if (const FSpawnArg* Slots = FindSpawnArg(Arg.Children, FName(TEXT("Slots"))))
			{
				OutSlots[Group] = ToCount(Slots->Value);
			}
		}
		else
		{
			OutSlots[Group] = ToCount(Arg.Value);
		}
	}
}
