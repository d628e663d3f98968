/*
 * Writes the progress manager's gameplay time into a text block on each delay tick, and passes the
 * HUD info's two challenge events on to content.
 */
#include "UI/Social/SessionTimeWidget.h"

#include "Components/TextBlock.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Player/ProgressManager.h"

#include <cmath>

// Negative time counts as 0. 3725.5 holds 62 whole minutes, less 1 * 60 for the hour, hence
// 01:02:05.5. From 100 hours on the hour field grows wider.
FString USessionTimeWidget::FormatGameplayTime(float Seconds)
{
	const double Time = FMath::Max(0.0, static_cast<double>(Seconds));
	const int32 Whole = static_cast<int32>(Time);
	const int32 Hours = Whole / 3600;
	const int32 Tenths = static_cast<int32>((Time - std::floor(Time)) * 10.0);
	return FString::Printf(TEXT("%02d:%02d:%02d.%d"), Hours, Whole / 60 - Hours * 60, Whole % 60, Tenths);
}

void USessionTimeWidget::NativeConstruct()
{
	Super::NativeConstruct();
	if (UPlayerHUDInfo* Hub = GetHUDInfo())
	{
		// AddUniqueDynamic keeps a repeated construct from binding twice.
		Hub->OnChallengeModeBegin.AddUniqueDynamic(this, &USessionTimeWidget::ChallengeModeBegin);
		Hub->OnChallengeModeEnd.AddUniqueDynamic(this, &USessionTimeWidget::ChallengeModeEnd);
	}
}

bool USessionTimeWidget::DelayTick(float DeltaTime)
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	if (IsValid(TextBlock_Time) && Progress != nullptr)
	{
		TextBlock_Time->SetText(FText::FromString(FormatGameplayTime(Progress->GetGameplayTime())));
	}
	return Super::DelayTick(DeltaTime);
}
