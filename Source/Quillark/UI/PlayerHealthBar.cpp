/*
 * Draws one player's health, local or remote, on two bars: a base bar up to the default maximum
 * and an extra bar for what lies above it. Construction reads the HUD info, binds to its events
 * and pushes the first values through the same handlers the events use. A health change shifts the
 * current values into the previous ones, then sets the bars' targets and the glow. The delay tick
 * moves the drawn bars towards those targets, applies the scramble effect and repaints the
 * low-health colours. Because the handlers compare old with new values, the order of their steps
 * matters.
 */
#include "UI/PlayerHealthBar.h"

#include "Animation/WidgetAnimation.h"
#include "Components/CanvasPanel.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "ZRNComplexProgressBar.h"

namespace
{
	constexpr float DelayTickSeconds = 1.f / 30.f;
	constexpr float ScrambleCheckSeconds = 0.3f;
	constexpr float ScrambleReach = 0.075f;
	constexpr float FallingDelay = 0.4f;
	constexpr float MarkerAlpha = 0.5f;
	// The low-health pulse runs on the first channel.
	const FName LowHealthPulse(TEXT("0"));

	FLinearColor WithAlpha(const FLinearColor& Color, float Alpha)
	{
		return FLinearColor(Color.R, Color.G, Color.B, Alpha);
	}
}

UPlayerHealthBar::UPlayerHealthBar()
{
	SetDelayTickInterval(DelayTickSeconds);
	// A replaceable source; DelayTick clamps what it returns to the same reach and uses 0 when
	// none is set.
	ScrambleSource = [] { return FMath::FRandRange(-ScrambleReach, ScrambleReach); };
}

float UPlayerHealthBar::ReadDefaultMaxHealth() const
{
	const UPlayerHUDInfo* Hub = GetHUDInfo();
	if (Hub == nullptr)
	{
		// Without HUD info the last known value stands.
		return DefaultMaxHealth;
	}
	// Kept above zero because the extra bar's size is divided by it.
	return FMath::Max(bRemotePlayer ? Hub->RemoteDefaultMaxHealth : Hub->DefaultMaxHealth, 0.0001f);
}

void UPlayerHealthBar::NativePreConstruct()
{
	if (const UHorizontalBoxSlot* PanelSlot = IsValid(CanvasPanel_DefaultMaxHealth) ? Cast<UHorizontalBoxSlot>(CanvasPanel_DefaultMaxHealth->Slot) : nullptr)
	{
		// The extra width needed once the second bar shows: paddings of 2 and 2 give 5.
		ExtraBarGap = PanelSlot->Padding.Left + PanelSlot->Padding.Right + 1.f;
	}
	HealthBar_Extra_Slot = IsValid(HealthBar_Extra) ? Cast<UHorizontalBoxSlot>(HealthBar_Extra->Slot) : nullptr;
	Super::NativePreConstruct();
	if (IsValid(FillShadowBrushImage))
	{
		// Remembers the designed colour, which is put back when low health ends.
		ShadowDefaultColor = FillShadowBrushImage->ColorAndOpacity;
	}
}

void UPlayerHealthBar::NativeConstruct()
{
	// Stays set through the parent's construct; it forces the glow to be set even though no
	// threshold was crossed.
	bInitialUpdate = true;
	if (UPlayerHUDInfo* Hub = GetHUDInfo())
	{
		// Filling the current values first makes previous and current equal in the call below, so
		// the bars snap to the first value instead of sliding to it.
		DefaultMaxHealth = FMath::Max(bRemotePlayer ? Hub->RemoteDefaultMaxHealth : Hub->DefaultMaxHealth, 0.0001f);
		CurrentMaxHealth = bRemotePlayer ? Hub->RemoteMaxHealth : Hub->MaxHealth;
		CurrentHealth = bRemotePlayer ? Hub->RemoteHealth : Hub->Health;
		if (bRemotePlayer)
		{
			// Unique binding, so constructing the widget again does not make a handler run twice.
			Hub->OnRemoteHealthChanged.AddUniqueDynamic(this, &ThisClass::NativeHealthChanged);
			Hub->OnRemoteLowHealthModeChanged.AddUniqueDynamic(this, &ThisClass::LowHealthModeChanged);
			Hub->OnRemoteCriticalHealthModeChanged.AddUniqueDynamic(this, &ThisClass::CriticalHealthModeChanged);
		}
		else
		{
			Hub->OnHealthChanged.AddUniqueDynamic(this, &ThisClass::NativeHealthChanged);
			Hub->OnLowHealthModeChanged.AddUniqueDynamic(this, &ThisClass::LowHealthModeChanged);
			Hub->OnCriticalHealthModeChanged.AddUniqueDynamic(this, &ThisClass::CriticalHealthModeChanged);
		}
		NativeHealthChanged(CurrentHealth, CurrentMaxHealth, bRemotePlayer ? Hub->bRemoteIsMaxHealthAtMaximum : Hub->IsMaxHealthAtMaximum);
		LowHealthModeChanged(nullptr, bRemotePlayer ? Hub->bRemoteLowHealthMode : Hub->bLowHealthMode);
		// Needed even when the low-health call returned early for an unchanged mode, since this
		// one still sets the background and marker colours.
		CriticalHealthModeChanged(nullptr, bRemotePlayer ? Hub->bRemoteCriticalHealthMode : Hub->bCriticalHealthMode);
	}
	Super::NativeConstruct();
	bInitialUpdate = false;
}

void UPlayerHealthBar::NativeHealthChanged(float NewHealth, float NewMaxHealth, bool bMaxHealthAtMaximum)
{
	DefaultMaxHealth = ReadDefaultMaxHealth();
	// The old values are saved before being overwritten; the visuals and the glow both compare
	// against them.
	PreviousHealth = CurrentHealth;
	PreviousMaxHealth = CurrentMaxHealth;
	CurrentMaxHealth = NewMaxHealth;
	CurrentHealth = NewHealth;
	SetHealthBarVisuals();
	UpdateGlow(bInitialUpdate);
	HealthChanged(bInitialUpdate);
}

void UPlayerHealthBar::UpdateGlow(bool bForce)
{
	// Acts only when health crosses between full and not full: 80 to 90 of 100 changes nothing, 90
	// to 100 starts the glow.
	if (!bForce && (CurrentHealth < CurrentMaxHealth) == (PreviousHealth < PreviousMaxHealth))
	{
		return;
	}
	const float GlowAlpha = !bRemotePlayer && CurrentHealth >= CurrentMaxHealth ? 1.f : 0.f;
	for (UUserWidget* Image : {FillGlowBrushImage, FillGlowBrushImage_Extra})
	{
		if (IsValid(Image))
		{
			Image->SetColorAndOpacity(WithAlpha(Image->ColorAndOpacity, GlowAlpha));
		}
	}
	if (GlowAlpha > 0.f)
	{
		// Zero loops means the animation repeats until it is stopped.
		PlayAnimation(Glow, 0.f, 0, EUMGSequencePlayMode::Forward, 1.f);
	}
	else
	{
		StopAnimation(Glow);
	}
}

void UPlayerHealthBar::SetHealthBarVisuals()
{
	const float H = CurrentHealth;
	const float M = CurrentMaxHealth;
	const float D = DefaultMaxHealth;
	const bool bExtra = M > D;
	// No sliding when health itself did not change, when there was no earlier value (negative), or
	// while scrambled.
	const bool bSnap = PreviousHealth == H || PreviousHealth < 0.f || bHealthScrambled;
	if (IsValid(SizeBox_HealthBar) && IsValid(BarConstraints))
	{
		// With 4 units of width per health point, a maximum of 120 over a default of 100 and a gap
		// of 5, this is 485, cut to the allowed width if that is 400.
		const float Width = FMath::Min(M * HealthUnitWidth + (bExtra ? ExtraBarGap : 0.f), BarConstraints->MaxDesiredWidth);
		if (!SizeBox_HealthBar->bOverride_WidthOverride || SizeBox_HealthBar->WidthOverride != Width)
		{
			SizeBox_HealthBar->SetWidthOverride(Width);
		}
	}
	if (!IsValid(HealthBar) || !IsValid(HealthBar_Extra))
	{
		return;
	}
	// Before the hub has heard of any health the maximum is 0: an empty bar, not 0 / 0.
	const float Full = FMath::Min(D, M);
	// With a default of 100, a maximum of 150 and health 120, the base bar is 1 and the extra bar
	// 20 / 50 = 0.4. With a maximum of 60, health 60 counts as a full base bar.
	const float P1 = Full > 0.f ? FMath::Clamp(H / Full, 0.f, 1.f) : 0.f;
	const float P2 = bExtra ? (H - D) / (M - D) : 0.f;
	// Compared before SetPercent below moves the targets.
	const bool bFalling = P1 < HealthBar->GetTargetPercent() || P2 < HealthBar_Extra->GetTargetPercent();
	for (UZRNComplexProgressBar* Bar : {HealthBar, HealthBar_Extra})
	{
		// When falling, the bars run their own tick after a delay; otherwise
		// UpdateHealthBarVisuals moves them.
		Bar->SetDelayTickEnabled(bFalling);
		Bar->SetModificationInterpolationDelay(bFalling ? FallingDelay : 0.f, true);
	}
	// Above the default maximum the base bar stays at exactly 1 and only the extra bar is
	// filtered.
	HealthBar->SetPercent(H <= D ? FilterHealthPercent(P1) : 1.f, bSnap);
	const ESlateVisibility ExtraVisibility = bExtra ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
	HealthBar_Extra->SetVisibility(ExtraVisibility);
	if (IsValid(CanvasPanel_DefaultMaxHealth))
	{
		CanvasPanel_DefaultMaxHealth->SetVisibility(ExtraVisibility);
	}
	if (bExtra)
	{
		HealthBar_Extra->SetPercent(FilterHealthPercent(P2), bSnap);
		if (IsValid(HealthBar_Extra_Slot))
		{
			FSlateChildSize Size(ESlateSizeRule::Fill);
			// The fill weight in the horizontal box: a maximum of 150 over a default of 100 gives
			// 0.5.
			Size.Value = (M - D) / D;
			HealthBar_Extra_Slot->SetSize(Size);
		}
	}
}

bool UPlayerHealthBar::DelayTick(float DeltaTime)
{
	ScrambleCheckTimer -= DeltaTime;
	if (ScrambleCheckTimer < 0.f)
	{
		ScrambleCheckTimer = ScrambleCheckSeconds;
		const bool bWasScrambled = bHealthScrambled;
		bHealthScrambled = UCorvainGameplayStatics::IsHealthBarScrambled(GetOwningPlayer());
		if (bHealthScrambled)
		{
			// A new offset is drawn at each check while the effect lasts, so the bar keeps
			// jumping.
			ScrambleOffset = FMath::Clamp(ScrambleSource ? ScrambleSource() : 0.f, -ScrambleReach, ScrambleReach);
			SetHealthBarVisuals();
		}
		else if (bWasScrambled)
		{
			// One last refresh without the offset brings the true value back.
			ScrambleOffset = 0.f;
			SetHealthBarVisuals();
		}
	}
	// Skipped while scrambled, because it would draw the true health over the scrambled one.
	if (!bHealthScrambled)
	{
		UpdateHealthBarVisuals(DeltaTime);
	}
	UpdateLowHealthVisuals();
	return Super::DelayTick(DeltaTime);
}

void UPlayerHealthBar::UpdateHealthBarVisuals(float DeltaTime)
{
	if (!IsValid(HealthBar) || !IsValid(HealthBar_Extra))
	{
		return;
	}
	// Advanced before the early return, so it keeps following the health while the bars move by
	// themselves.
	DisplayedHealth = FMath::FInterpTo(DisplayedHealth, CurrentHealth, DeltaTime, HealthBar->InterpolationSpeed);
	if (HealthBar->IsDelayTickEnabled())
	{
		return;
	}
	const float D = DefaultMaxHealth;
	const float M = CurrentMaxHealth;
	UpdateHealthBarSegment(HealthBar, FMath::Clamp(DisplayedHealth / FMath::Max(D, 1.f), 0.f, 1.f), DeltaTime);
	UpdateHealthBarSegment(HealthBar_Extra, M > D ? FMath::Max(DisplayedHealth - D, 0.f) / (M - D) : 0.f, DeltaTime);
}

void UPlayerHealthBar::UpdateHealthBarSegment(UZRNComplexProgressBar* Bar, float Percent, float DeltaTime)
{
	float Fill = 0.f;
	float Trail = 0.f;
	Bar->GetCurrentPercents(Fill, Trail);
	const float Target = Bar->GetTargetPercent();
	// A part that has reached its target stays there; only a part still on its way takes the new
	// percentage.
	Fill = Fill != Target ? Percent : Fill;
	Trail = Trail != Target ? Percent : Trail;
	Bar->SetCurrentPercents(Fill, Trail);
	Bar->UpdateModificationColor(true);
	Bar->SetSegments(Fill, Trail);
	Bar->UpdateModificationSegments(DeltaTime);
}

void UPlayerHealthBar::LowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	// A repeated event does not restart the pulse.
	if (bIsLowHealth == bLowHealth)
	{
		return;
	}
	bLowHealth = bIsLowHealth;
	if (bLowHealth)
	{
		// The partner's bar never pulses.
		if (!bRemotePlayer)
		{
			PulseSet(LowHealthPulse, IsValid(HealthBar) ? HealthBar->PulseValue : 1.f);
			PulseStart(LowHealthPulse, 1.f);
		}
		if (IsValid(HealthBar))
		{
			HealthBar->SetFillColorAndOpacity(HealthBar->LowStateColor);
		}
		if (IsValid(FillShadowBrushImage))
		{
			FillShadowBrushImage->SetColorAndOpacity(LinearColor_FillShadowLowHealth);
		}
	}
	else
	{
		PulseStop(LowHealthPulse);
		PulseSet(LowHealthPulse, 0.f);
		if (IsValid(HealthBar))
		{
			HealthBar->SetFillColorAndOpacity(HealthBar->DefaultFillColor);
		}
		if (IsValid(FillShadowBrushImage))
		{
			FillShadowBrushImage->SetColorAndOpacity(ShadowDefaultColor);
		}
	}
	// Low health also counts towards the alarm colours, so they are chosen again with the critical
	// flag unchanged.
	CriticalHealthModeChanged(HealthComponent, bCriticalHealth);
}

void UPlayerHealthBar::CriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth)
{
	bCriticalHealth = bIsCriticalHealth;
	const bool bAlarm = bCriticalHealth || bLowHealth;
	if (IsValid(HealthBar))
	{
		// Stored on the bar because UpdateLowHealthVisuals reads it as the base of the pulse.
		HealthBar->LowStateColor = bAlarm ? LinearColor_CriticalHealth : LinearColor_LowHealth;
		// The background keeps its own alpha; only its colour changes.
		const float Alpha = HealthBar->GetBackgroundAlpha();
		const FLinearColor Background = WithAlpha(bAlarm ? LinearColor_CriticalHealth : LinearColor_HealthBarBackgound, Alpha);
		HealthBar->SetBackgroundColor(Background);
		if (IsValid(HealthBar_Extra))
		{
			HealthBar_Extra->SetBackgroundColor(Background);
		}
	}
	const FLinearColor Marker = WithAlpha(bAlarm ? LinearColor_BorderCriticalHealth : LinearColor_Border, MarkerAlpha);
	for (UImage* Image : {Image_MaxHealthMarker1, Image_MaxHealthMarker2})
	{
		if (IsValid(Image))
		{
			Image->SetColorAndOpacity(Marker);
		}
	}
}

void UPlayerHealthBar::UpdateLowHealthVisuals()
{
	// The active flag lets one more pass through after both modes have ended, and that pass paints
	// the default colour back.
	if (!bLowHealthVisualsActive && !bLowHealth && !bCriticalHealth)
	{
		return;
	}
	if (!IsValid(HealthBar))
	{
		return;
	}
	float Alpha = 1.f;
	FLinearColor Base = HealthBar->DefaultFillColor;
	bLowHealthVisualsActive = bLowHealth || bCriticalHealth;
	if (bLowHealthVisualsActive)
	{
		PulseGet(LowHealthPulse, Alpha);
		Base = HealthBar->LowStateColor;
	}
	// An alpha of 1 shows the base colour and 0 the flash colour; the pulse moves between them.
	HealthBar->SetFillColorAndOpacity(FMath::Lerp(LinearColor_CriticalHealthFlash, Base, Alpha));
}

void UPlayerHealthBar::SetMaxWidth(float MaxWidth)
{
	if (IsValid(BarConstraints))
	{
		BarConstraints->SetMaxDesiredWidth(MaxWidth);
	}
	// Uses the maximum known at this moment: 400 wide with a maximum of 100 gives 4 per point. The
	// box itself is resized at the next SetHealthBarVisuals. The floor avoids a division by zero
	// before any health is known.
	HealthUnitWidth = MaxWidth / FMath::Max(CurrentMaxHealth, 0.0001f);
}
