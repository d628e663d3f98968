/*
 * Polls the active arcade play mode and turns what changed since the last poll into text, colours,
 * sounds and content events. DelayTick finds the mode and runs UpdateMultiplier first, then
 * UpdateTower for the tower mode, whose paused state reads the LastMultiplier just stored. Sounds
 * and events fire on a change, while visibility is set again on each poll. The bound widgets are
 * optional, so each is checked before it is touched.
 */
#include "UI/ArcadeScoreMultiplierWidget.h"

#include "AkComponent.h"
#include "Components/Border.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "CorvainGameplayStatics.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/FieldIterator.h"
#include "UObject/UnrealType.h"

namespace
{
	constexpr float DelayTickSeconds = 1.f / 60.f;
	const FLinearColor FallbackStyleColor(1.f, 0.33333334f, 1.f, 1.f);

	bool IsLive(const UWidget* Widget)
	{
		return IsValid(Widget);
	}

	// SelfHitTestInvisible draws the widget without it catching the pointer; Collapsed also gives
	// up its layout space.
	void Show(UWidget* Widget, bool bShown)
	{
		if (IsLive(Widget))
		{
			Widget->SetVisibility(bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}

	// Tints what the border holds, not its background; the inactive and adrenaline borders are
	// coloured through their brush instead.
	void SetContentColor(UBorder* Border, const FLinearColor& Color)
	{
		if (IsLive(Border))
		{
			Border->SetContentColorAndOpacity(Color);
		}
	}
}

UArcadeScoreMultiplierWidget::UArcadeScoreMultiplierWidget()
	: LastDeteriorationState(EDeteriorationState::Disabled)
{
	SetDelayTickInterval(DelayTickSeconds);
}

FLinearColor UArcadeScoreMultiplierWidget::GetStyleColor(const UObject* Style)
{
	if (!IsValid(Style))
	{
		return FallbackStyleColor;
	}
	// ExcludeSuper limits the search to properties the style's own class declares, so a colour it
	// inherits is not found and the fallback is returned.
	for (TFieldIterator<FStructProperty> It(Style->GetClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		const FStructProperty* Property = *It;
		// The size test, four floats of 4 bytes, guards the raw read below and also rules out a
		// fixed array of colours.
		if (Property->Struct != nullptr && Property->Struct->GetFName() == TEXT("LinearColor") && Property->GetSize() == 16)
		{
			return *Property->ContainerPtrToValuePtr<FLinearColor>(Style);
		}
	}
	return FallbackStyleColor;
}

// Caches all six colours before applying them, because later polls recolour the timer border from
// the cache without looking at the styles again.
void UArcadeScoreMultiplierWidget::UpdateColorSettings()
{
	ActiveColor = GetStyleColor(WidgetStyle_Active);
	TimerColor = GetStyleColor(WidgetStyle_Timer);
	InactiveColor = GetStyleColor(WidgetStyle_Inactive);
	WarningColor = GetStyleColor(WidgetStyle_Warning);
	DeterioratingColor = GetStyleColor(WidgetStyle_Deteriorating);
	AdrenalineColor = GetStyleColor(WidgetStyle_Adrenaline);
	SetContentColor(Border_Value, TimerColor);
	SetContentColor(Border_Timer, ActiveColor);
	SetContentColor(Border_Frame, ActiveColor);
	SetContentColor(Border_MultiplierTitle, ActiveColor);
	if (IsLive(Border_Inactive))
	{
		Border_Inactive->SetBrushColor(InactiveColor);
	}
	if (IsLive(Border_Adrenaline))
	{
		Border_Adrenaline->SetBrushColor(AdrenalineColor);
	}
	SetContentColor(Border_DeteriorateSpeed, DeterioratingColor);
}

void UArcadeScoreMultiplierWidget::NativePreConstruct()
{
	Super::NativePreConstruct();
	UpdateColorSettings();
}

// Silent without an event, when the owning pawn is not an APlayerCharacter, or when that character
// has no Sounds component.
void UArcadeScoreMultiplierWidget::PlaySound(UAkAudioEvent* Event) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwningPlayerPawn());
	if (Event != nullptr && IsValid(Player) && Player->Sounds != nullptr)
	{
		Player->Sounds->PostAkEvent(Event);
	}
}

bool UArcadeScoreMultiplierWidget::DelayTick(float DeltaTime)
{
	// The pointer is weak, so a destroyed mode is looked up again just like an ended one. When
	// none is found, the widgets keep what they last showed.
	if (!PlayMode.IsValid() || PlayMode->IsPlayModeEnded())
	{
		PlayMode = UCorvainGameplayStatics::GetActiveArcadePlayMode(this);
		if (!PlayMode.IsValid())
		{
			return Super::DelayTick(DeltaTime);
		}
	}
	UpdateMultiplier();
	if (const UTimelessTowerPlayMode* Tower = Cast<UTimelessTowerPlayMode>(PlayMode.Get()))
	{
		UpdateTower(*Tower);
	}
	else
	{
		Show(Border_Inactive, false);
		Show(Border_DeteriorateSpeed, false);
		Show(Border_Timer, false);
	}
	return Super::DelayTick(DeltaTime);
}

void UArcadeScoreMultiplierWidget::UpdateMultiplier()
{
	const float Multiplier = PlayMode->GetCurrentScoreMultiplier();
	// LastMultiplier starts at -1, so the first poll gets past this test even at a multiplier of 1
	// and fills in the text.
	if (Multiplier == LastMultiplier)
	{
		return;
	}
	// The first test keeps the first poll silent, since the last value is still -1 then. A rise
	// within the same whole number, such as 1.25 to 1.75, plays the fraction sound; 1.75 to 2
	// plays the full one.
	if (LastMultiplier > 0.f && Multiplier > LastMultiplier)
	{
		PlaySound(FMath::TruncToInt(Multiplier) == FMath::TruncToInt(LastMultiplier) ? AudioEvent_UpFraction : AudioEvent_Up);
	}
	// Content gets the signed change, such as -0.5 for 2.5 to 2, but a return to exactly 1 is
	// passed as 0.
	MultiplierChangeEvent(Multiplier == 1.f ? 0.f : Multiplier - LastMultiplier);
	LastMultiplier = Multiplier;
	if (IsLive(Text_Value))
	{
		FNumberFormattingOptions Options;
		Options.SetRoundingMode(ERoundingMode::HalfFromZero).SetUseGrouping(true).SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
		Text_Value->SetText(FText::Format(FText::FromString(TEXT("{0}")), FText::AsNumber(Multiplier, &Options)));
	}
	if (Multiplier != 1.f)
	{
		bMultiplierUntouched = false;
	}
}

// Shared by the enabled state and by a pause at a multiplier of 1 or less. The latter passes
// false, which leaves out the sound and the event here so that it can raise its own.
void UArcadeScoreMultiplierWidget::ShowDeteriorating(bool bChanged)
{
	Show(Border_Inactive, false);
	Show(Border_DeteriorateSpeed, true);
	Show(Border_Timer, true);
	if (IsLive(ProgressBar_Timer))
	{
		ProgressBar_Timer->SetPercent(0.f);
	}
	// Until the multiplier has first differed from 1, the timer border keeps the colour it had.
	if (!bMultiplierUntouched)
	{
		SetContentColor(Border_Timer, DeterioratingColor);
	}
	if (bChanged)
	{
		PlaySound(AudioEvent_Deteriorate);
		InactiveChangeEvent(false);
	}
}

void UArcadeScoreMultiplierWidget::UpdateTower(const UTimelessTowerPlayMode& Tower)
{
	const int32 Level = Tower.GetAdrenalineLevel();
	if (Level != LastAdrenalineBonus)
	{
		AdrenalineBonusChangeEvent(Level);
	}
	LastAdrenalineBonus = Level;
	const EDeteriorationState State = Tower.GetDeteriorationState();
	const bool bChanged = State != LastDeteriorationState;
	switch (State)
	{
	case EDeteriorationState::Disabled:
		Show(Border_Inactive, true);
		Show(Border_DeteriorateSpeed, false);
		Show(Border_Timer, true);
		SetContentColor(Border_Timer, ActiveColor);
		if (bChanged)
		{
			PlaySound(AudioEvent_Disabled);
			StopAllAnimations();
			InactiveChangeEvent(true);
		}
		break;
	case EDeteriorationState::Enabled:
		ShowDeteriorating(bChanged);
		break;
	case EDeteriorationState::Paused:
		// With nothing above 1 to lose, a pause shows the empty deteriorating timer and plays no
		// sound, yet content still hears of it as paused.
		if (LastMultiplier <= 1.f)
		{
			ShowDeteriorating(false);
			if (bChanged)
			{
				InactiveChangeEvent(true);
			}
			break;
		}
		{
			Show(Border_Inactive, false);
			Show(Border_DeteriorateSpeed, false);
			Show(Border_Timer, true);
			const float Left = Tower.GetDeteriorationPauseAlpha();
			if (IsLive(ProgressBar_Timer))
			{
				ProgressBar_Timer->SetPercent(FMath::Max(Left, 0.f));
			}
			// Tests the unclamped value, so a negative one, drawn as an empty bar, still counts as
			// a warning.
			SetContentColor(Border_Timer, Left < Timer_WarningThresholdEnd ? WarningColor : ActiveColor);
			if (bChanged)
			{
				PlaySound(AudioEvent_Paused);
				StopAnimation(Animation_MultiplierDown);
				InactiveChangeEvent(true);
			}
		}
		break;
	}
	// Stored last, so a state raises its sound and event only on the poll that first sees it.
	LastDeteriorationState = State;
}
