// The social manager's clarity.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Quillark.h"

#include <cmath>

namespace
{
	// The lower limit wins when the two cross: a minimum set above the maximum is what every
	// change gives.
	float ClampClarity(float Value)
	{
		return FMath::Max(SocialTweakables::MinClarity.Get(), FMath::Min(SocialTweakables::MaxClarity.Get(), Value));
	}

	const FName ClarityGainedName(TEXT("clarity_gained"));
	const FName ClarityUsedFlag(TEXT("clarity_used"));
}

FSocialPlayerState& UCorvainSocialManager::GetPlayerState() const
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	return SaveGame ? SaveGame->SocialPlayerState : DetachedPlayerState;
}

float UCorvainSocialManager::GetClarity() const
{
	return GetPlayerState().Clarity;
}

bool UCorvainSocialManager::HasEnoughClarity(float Amount) const
{
	// Truncated towards zero; no number is never enough.
	const double Whole = std::trunc(static_cast<double>(Amount));
	return GetClarity() >= Whole;
}

void UCorvainSocialManager::AdjustClarity(float Amount) const
{
	// No number would be stored in the save for good; it changes nothing.
	if (FMath::IsNaN(Amount))
	{
		UE_LOG(LogQuillark, Warning, TEXT("AdjustClarity: no number given; the clarity stays %f"), GetClarity());
		return;
	}
	ApplyClarity(ClampClarity(Amount + GetClarity()), Amount);
}

void UCorvainSocialManager::SetClarity(float Amount) const
{
	const float Before = GetClarity();
	if (FMath::IsNaN(Amount))
	{
		UE_LOG(LogQuillark, Warning, TEXT("SetClarity: no number given; the clarity stays %f"), Before);
		return;
	}
	const float Value = ClampClarity(Amount);
	ApplyClarity(Value, Value - Before);
}

void UCorvainSocialManager::ApplyClarity(float Value, float ReportedDelta) const
{
	FSocialPlayerState& State = GetPlayerState();
	const float Before = State.Clarity;
	State.Clarity = Value;
	State.LastClarityChangeTime = FDateTime::Now();
	SendAnalyticsEvent(TEXT("clarity_change"), TEXT("float:clarity_delta"), ReportedDelta, TEXT("float:clarity_before"), Before, TEXT("float:clarity_after"), Value);
	OnClarityChanged.Broadcast(ReportedDelta, Value);
	UpdateSaveGame(ReportedDelta);
}

void UCorvainSocialManager::UpdateSaveGame(float Delta) const
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	if (SaveGame == nullptr || !(Delta != 0.f))
	{
		return;
	}
	// The player's own record: a co-op client's clarity is its own, not the host's.
	if (Delta < 0.f)
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(GetOuter(), ClarityUsedFlag, false, false);
		return;
	}
	// The save game leaves the statistic alone for a whole part of 0 and in a challenge run: then
	// the count after stays unwritten and nothing is told.
	constexpr int32 Unchanged = MIN_int32;
	int32 After = Unchanged;
	FUpdateThingStatsParams Params;
	Params.ThingName = ClarityGainedName;
	const int32 Whole = static_cast<int32>(FMath::Min(Delta, static_cast<float>(MAX_int32 / 2)));
	SaveGame->UpdateThingStats(GetOuter(), Params, Whole, ESavePriority::Low, nullptr, &After);
	if (After != Unchanged && After >= 3)
	{
		OnUnlockClarityTrophy.Broadcast();
	}
}
