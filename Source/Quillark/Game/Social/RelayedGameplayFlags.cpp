#include "Game/Social/RelayedGameplayFlags.h"

namespace
{
	// Flags whose name begins with one of these (ignoring case): pickups collected for the first
	// time, discoveries, special teleports, ghosts avenged, daily-challenge activity, and the
	// progress that survives a borrowed co-op state.
	const TCHAR* const RelayedFlagPrefixes[] = {
		TEXT("collectible_collected__"), TEXT("Discovery_"), TEXT("teleport_special_"), TEXT("avenged_ghost"),
		TEXT("DailyChallengeActivity"), TEXT("clarity_used"), TEXT("SunOrnamentFound"), TEXT("MaxAdrenalineCompleted"),
		TEXT("FieldMedic"), TEXT("CoopBoss"), TEXT("CoopElite"), TEXT("CurseMastery__"), TEXT("consumable_used__")};
	// Flags whose name contains one of these (ignoring case).
	const TCHAR* const RelayedFlagParts[] = {TEXT("cipherglyph"), TEXT("BP_ColCur_Clarity_C")};

	bool IsFlagNameCharacter(TCHAR Character)
	{
		return FChar::IsAlnum(Character) || Character == TEXT('_') || Character == TEXT('-') || Character == TEXT('.') || Character == TEXT('[') || Character == TEXT(']');
	}

	bool IsInRelayedFamily(const FString& Name)
	{
		for (const TCHAR* Prefix : RelayedFlagPrefixes)
		{
			if (Name.StartsWith(Prefix, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		for (const TCHAR* Part : RelayedFlagParts)
		{
			if (Name.Contains(Part, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}
}

FString FRelayedGameplayFlags::GetRefusalReason(FName Flag)
{
	if (Flag.IsNone())
	{
		return TEXT("no flag");
	}
	const FString Name = Flag.ToString();
	if (Name.Len() > MaxNameLength)
	{
		return FString::Printf(TEXT("name longer than %d characters"), MaxNameLength);
	}
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		if (!IsFlagNameCharacter(Name[Index]))
		{
			return TEXT("character outside flag names");
		}
	}
	return IsInRelayedFamily(Name) ? FString() : FString(TEXT("not a family routed between players"));
}
