/*
 * Shows an enemy's health, stun and incoming damage, and times its own departure. NativeConstruct
 * subscribes to the health component; each hit then restarts ShowTimer, cancels a pending removal
 * and may add a damage number. NativeTick counts ShowTimer down and at its end calls Hide, which
 * starts RemoveTimer; Update_Implementation counts that down and removes the bar, and
 * NativeDestruct unsubscribes. RemoveTimer at exactly zero means no hide is running. EnemyHealth
 * and bIsElite have to be set before construction, which reads them to bind events and choose the
 * show time.
 */
#include "UI/EnemyHealthBar.h"

#include "ActorControllerComponent.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/CapsuleComponent.h"
#include "Components/GridPanel.h"
#include "Components/GridSlot.h"
#include "Components/TextBlock.h"
#include "CorvainSaveGame.h"
#include "Game/Characters/HasHealthBar.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/Character.h"
#include "HAL/IConsoleManager.h"
#include "UI/DamageNumberWidget.h"
#include "ZRNBaseProgressBar.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNTweakable.h"

namespace
{
	TAutoConsoleVariable<bool> CVarEnemyHealthIsCombatPointer(TEXT("ZRN.EnemyHealthIsCombatPointer"), false, TEXT(""));

	TZRNTweakable<float> GShowAfterDamageDuration(TEXT("corvain__hud__enemy_health_bar__show_after_damage_duration"), 5.f, true, 0.f, 100.f);
	TZRNTweakable<float> GEliteShowAfterDamageDuration(TEXT("corvain__hud__enemy_health_bar__elite_show_after_damage_duration"), 12.f, true, 0.f, 100.f);
	TZRNTweakable<float> GTargetOffsetZ(TEXT("corvain__hud__enemy_health_bar__target_offset_z"), 65.f, true, -500.f, 500.f);

	// A hide without an animation still lasts a moment, so the removal runs from the update.
	constexpr float HideWithoutAnimation = 0.0001f;
	constexpr float HideAnimationSpeed = 2.f;
	constexpr float StunBlinkPeriod = 0.2f;
	constexpr float StunBlinkOn = 0.1f;

	FLinearColor WithAlpha(const FLinearColor& Color, float Alpha)
	{
		return FLinearColor(Color.R, Color.G, Color.B, Alpha);
	}
}

UEnemyHealthBar::UEnemyHealthBar()
{
	// Read once per bar: a change of the variable reaches the bars made after it.
	bIsCombatPointer = CVarEnemyHealthIsCombatPointer.GetValueOnGameThread();
}

float UEnemyHealthBar::GetShowDuration() const
{
	return bIsElite ? GEliteShowAfterDamageDuration.Get() : GShowAfterDamageDuration.Get();
}

void UEnemyHealthBar::NativeConstruct()
{
	if (IsValid(EnemyHealth))
	{
		EnemyHealth->OnVisualDamageTaken.AddUniqueDynamic(this, &ThisClass::NativeDamageTaken);
		EnemyHealth->OnVisualHealthChanged.AddUniqueDynamic(this, &ThisClass::HealthChanged);
		HealthChanged(EnemyHealth);
		ShowTimer = GetShowDuration();
	}
	if (UCanvasPanelSlot* CanvasSlot = GetCanvasSlot())
	{
		CanvasSlot->SetAlignment(FVector2D(0.5f, 1.f));
		CanvasSlot->SetAutoSize(true);
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this); IsValid(SaveGame))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &ThisClass::SaveGameLoaded);
		bDamageNumbersEnabled = SaveGame->DamageNumbers;
	}
	Super::NativeConstruct();
}

void UEnemyHealthBar::NativeDestruct()
{
	if (IsValid(EnemyHealth))
	{
		EnemyHealth->OnVisualDamageTaken.RemoveDynamic(this, &ThisClass::NativeDamageTaken);
		EnemyHealth->OnVisualHealthChanged.RemoveDynamic(this, &ThisClass::HealthChanged);
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this); IsValid(SaveGame))
	{
		SaveGame->OnSaveGameModified.RemoveDynamic(this, &ThisClass::SaveGameLoaded);
		bDamageNumbersEnabled = SaveGame->DamageNumbers;
	}
	OnDestruct.Broadcast(this);
	UZRNGameBlueprintLibrary::UnbindAllEvents(this, GetHUDInfo());
	Super::NativeDestruct();
}

void UEnemyHealthBar::Update_Implementation(float DeltaTime)
{
	if (RemoveTimer > 0.f)
	{
		RemoveTimer -= DeltaTime;
		if (RemoveTimer <= 0.f)
		{
			RemoveFromParent();
			// A removed bar must not go on to UpdateTargetPoint, which could call Hide again or
			// change its visibility.
			return;
		}
	}
	UpdateTargetPoint();
}

void UEnemyHealthBar::UpdateTargetPoint()
{
	if (IsValid(EnemyCharacter))
	{
		// The request is polled on every update, and Hide ignores repeats while one runs. Once
		// following stops it is not resumed, so the bar goes out at its last point instead of
		// moving with the enemy.
		if (EnemyCharacter->GetClass()->ImplementsInterface(UHasHealthBar::StaticClass()) && IHasHealthBar::Execute_WasRequestedToHideHealthBar(EnemyCharacter))
		{
			Hide(false);
			bFollowEnemy = false;
		}
		if (bFollowEnemy)
		{
			const USceneComponent* Root = EnemyCharacter->GetRootComponent();
			const UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent();
			const float HalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z : 0.f;
			// A capsule half height of 90 at scale 1 and the default offset of 65 put the point
			// 155 above the root.
			TargetPoint = (Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector) + FVector(0.f, 0.f, HalfHeight + GTargetOffsetZ.Get());
		}
		if (const UActorControllerComponent* Controls = EnemyCharacter->FindComponentByClass<UActorControllerComponent>())
		{
			// Slate does not tick a collapsed widget, so NativeTick's countdowns stand still while
			// the enemy is invisible.
			SetVisibility(Controls->IsVisible() ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		}
		return;
	}
	if (!IsValid(TargetActor))
	{
		Hide(false);
		return;
	}
	FVector Origin;
	FVector Extent;
	// The bounds take in colliding components alone; Extent is half the box, so Origin plus
	// Extent.Z is its top.
	TargetActor->GetActorBounds(true, Origin, Extent, false);
	TargetPoint = Origin + FVector(0.f, 0.f, Extent.Z + GTargetOffsetZ.Get());
}

void UEnemyHealthBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	LastDamageTime = FMath::Max(LastDamageTime - InDeltaTime, 0.f);
	UpdateStun(EnemyHealth);
	// Several health changes between two ticks cost one recolouring. Damage over time is looked at
	// only after such a change, and its colour wins over the elite one.
	if (bFillColorDirty)
	{
		bFillColorDirty = false;
		if (IsValid(ProgressBar) && IsValid(EnemyHealth))
		{
			const FLinearColor& Fill = EnemyHealth->IsTakingDamageOverTime() ? Color_ProgressBarFillDOT : (bIsElite ? Color_ProgressBarFillElite : Color_ProgressBarFill);
			ProgressBar->SetFillColorAndOpacity(Fill);
		}
	}
	if (ShowTimer > 0.f)
	{
		ShowTimer -= InDeltaTime;
		if (ShowTimer <= 0.f)
		{
			Hide(false);
		}
	}
}

void UEnemyHealthBar::HealthChanged(UHealthComponent* HealthComponent)
{
	if (IsValid(ProgressBar) && IsValid(HealthComponent))
	{
		const float Percent = HealthComponent->GetVisualHealthPercent();
		// Compared before SetPercent overwrites the old value. Only a drop clears the
		// interpolation delay; a rise leaves it as it was.
		if (Percent < ProgressBar->GetPercent())
		{
			ProgressBar->SetModificationInterpolationDelay(0.f, true);
		}
		ProgressBar->SetPercent(Percent, false);
	}
	bFillColorDirty = true;
}

void UEnemyHealthBar::UpdateInitialDamageEvent(const FCorvainDamageEvent& DamageEvent)
{
	if (IsValid(ProgressBar) && IsValid(EnemyHealth))
	{
		// The hit is already off the health here, so it is added back: 60 left of 100 after a hit
		// of 20 starts the bar at 0.8. The floor on maximum health avoids dividing by zero, and
		// the cap on the next line holds the bar at full.
		const float Before = (EnemyHealth->GetHealth() + DamageEvent.Descriptor.Damage) / FMath::Max(EnemyHealth->GetMaxHealth(), 0.0001f);
		ProgressBar->SetPercent(FMath::Min(Before, 1.f), true);
		HealthChanged(EnemyHealth);
	}
}

void UEnemyHealthBar::Hide(bool bFoldOut)
{
	if (RemoveTimer != 0.f)
	{
		return;
	}
	UWidgetAnimation* Animation = bFoldOut ? FoldOut : BlinkOut;
	if (Animation != nullptr)
	{
		RemoveTimer = Animation->GetEndTime();
		PlayAnimation(Animation, 0.f, 1, EUMGSequencePlayMode::Forward, HideAnimationSpeed);
	}
	// An animation of no length hides at once too, through the next update.
	if (RemoveTimer <= 0.f)
	{
		RemoveTimer = HideWithoutAnimation;
	}
}

void UEnemyHealthBar::NativeDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	ShowTimer = GetShowDuration();
	// Zero cancels a pending removal, so a hit during the hide keeps the bar.
	RemoveTimer = 0.f;
	const APlayerCharacter* Dealer = Cast<APlayerCharacter>(DamageEvent.DamageInstigatorActor.Get());
	// Every reported hit keeps the bar up, but only those dealt by a locally controlled player
	// make numbers.
	if (bDamageNumbersEnabled && IsValid(Dealer) && Dealer->HasBeenLocallyControlled())
	{
		UpdateDamageNumber(DamageEvent);
	}
	StopAnimation(BlinkOut);
	SetRenderOpacity(1.f);
}

int32 UEnemyHealthBar::GetDamageWeight(const FCorvainDamageEvent& DamageEvent) const
{
	const bool bWeakPoint = DamageEvent.LocalDamageMultiplier > 1.f;
	const bool bStunned = IsValid(EnemyHealth) && EnemyHealth->GetStunState() == ECharacterStunState::Stunned;
	// A stunned enemy hit at a weak point gives 3; a multiplier of exactly 1 counts as no weak
	// point.
	return (bWeakPoint ? 1 : 0) | (bStunned ? 2 : 0);
}

void UEnemyHealthBar::UpdateDamageNumber(const FCorvainDamageEvent& DamageEvent)
{
	const float Damage = DamageEvent.Descriptor.Damage;
	const int32 Weight = GetDamageWeight(DamageEvent);
	const float Old = CumulativeDamage;
	CumulativeDamage = Old + Damage;
	if (IsValid(Text_CumulativeDamage))
	{
		// The total appears from the second hit on: 3 alone leaves it empty, 2 more gives [50], as
		// GetDamageText multiplies by ten.
		Text_CumulativeDamage->SetText(Old + Damage > Damage ? FText::Format(FText::FromString(TEXT("[{0}]")), GetDamageText(CumulativeDamage)) : FText::GetEmpty());
		if (Weight != 0)
		{
			Text_CumulativeDamage->SetColorAndOpacity(FSlateColor(GetDamageWeightColor(Weight)));
		}
	}
	PlayAnimation(DamageNumberFadeOut, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
	if (Weight != 0)
	{
		PlayAnimation(DamageNumberEnlarge, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
	}
	UDamageNumberWidget* Number = GetBottomDamageNumber();
	const bool bBottomShown = Number != nullptr && Number->IsVisible();
	// With the default window of 0.025 s and ticks of 1/60 s, a hit one tick later still merges
	// and one two ticks later starts a new number. Each hit reopens the window, so a rapid series
	// can go on merging past 0.025 s.
	if (bBottomShown && LastDamageTime > 0.f)
	{
		// The higher weight wins and the bits are not combined: 1 followed by 2 gives 2.
		NumberWeight = FMath::Max(NumberWeight, Weight);
		NumberDamage += Damage;
	}
	else
	{
		if (bBottomShown)
		{
			Number->BeginFadeOut();
		}
		NumberWeight = Weight;
		NumberDamage = Damage;
		Number = RecycleDamageNumbers();
		if (Number == nullptr)
		{
			LastDamageTime = BriefCumulativeDamageTime;
			return;
		}
		Number->BeginFadeIn();
	}
	LastDamageTime = BriefCumulativeDamageTime;
	Number->SetText(GetDamageText(NumberDamage), GetDamageWeightColor(NumberWeight));
	Number->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
}

FText UEnemyHealthBar::GetDamageText(float Value)
{
	// Damage shows ten times its internal value, never below 1.
	FNumberFormattingOptions Options;
	// Half rounds away from zero: 2.25 becomes 22.5 and shows as 23, while 0.04 is lifted to 1.
	// Without grouping, 1234 has no separator.
	Options.SetRoundingMode(ERoundingMode::HalfFromZero).SetUseGrouping(false).SetMinimumIntegralDigits(1).SetMaximumIntegralDigits(10).SetMinimumFractionalDigits(0).SetMaximumFractionalDigits(0);
	return FText::AsNumber(FMath::Max(Value * 10.f, 1.f), &Options);
}

FLinearColor UEnemyHealthBar::GetDamageWeightColor(int32 Weight) const
{
	switch (Weight)
	{
	case 1: return Color_NumberWeakpoint;
	case 2: return Color_NumberStunned;
	case 3: return Color_NumberStunnedWeakpoint;
	default: return Color_Number;
	}
}

UDamageNumberWidget* UEnemyHealthBar::GetBottomDamageNumber() const
{
	if (!IsValid(Grid_DamageNumbers))
	{
		return nullptr;
	}
	UWidget* Bottom = nullptr;
	int32 BottomRow = MIN_int32;
	for (int32 Index = Grid_DamageNumbers->GetChildrenCount() - 1; Index >= 0; --Index)
	{
		UWidget* Child = Grid_DamageNumbers->GetChildAt(Index);
		const UGridSlot* Slot = Child != nullptr ? Cast<UGridSlot>(Child->Slot) : nullptr;
		// Higher rows lie lower in the grid. Children are walked from the last, so on equal rows
		// the later child is kept.
		if (Slot != nullptr && Slot->Row > BottomRow)
		{
			BottomRow = Slot->Row;
			Bottom = Child;
		}
	}
	return Cast<UDamageNumberWidget>(Bottom);
}

// Rotates the column instead of creating widgets: each number moves up a row and the top one drops
// to the bottom for reuse. Three children in rows 0, 1 and 2 end in rows 2, 0 and 1. This needs
// distinct rows from 0 to Count - 1; with none at 0 the result is null, though the others have
// still moved.
UDamageNumberWidget* UEnemyHealthBar::RecycleDamageNumbers()
{
	if (!IsValid(Grid_DamageNumbers))
	{
		return nullptr;
	}
	UWidget* Reused = nullptr;
	const int32 Count = Grid_DamageNumbers->GetChildrenCount();
	for (int32 Index = Count - 1; Index >= 0; --Index)
	{
		UWidget* Child = Grid_DamageNumbers->GetChildAt(Index);
		UGridSlot* Slot = Child != nullptr ? Cast<UGridSlot>(Child->Slot) : nullptr;
		if (Slot == nullptr)
		{
			continue;
		}
		if (Slot->Row <= 0)
		{
			Slot->SetRow(Count - 1);
			Reused = Child;
		}
		else
		{
			Slot->SetRow(Slot->Row - 1);
		}
	}
	return Cast<UDamageNumberWidget>(Reused);
}

void UEnemyHealthBar::UpdateStun(UHealthComponent* Health)
{
	if (!IsValid(Health) || !IsValid(ProgressBar_Stun))
	{
		return;
	}
	bool bVisible = false;
	const FCharacterStunStatus& Status = Health->GetStunStatus();
	if (Health->CanBeStunned() && (Health->GetStunProgress() > 0.f || Status.StunImmunityTime > 0.f))
	{
		switch (Status.StunState)
		{
		case ECharacterStunState::None:
			if (const float Progress = FMath::Min(Health->GetStunProgress(), 1.f); Progress > 0.f)
			{
				ProgressBar_Stun->SetFillColorAndOpacity(Progress >= 0.5f ? StunColor_ProgressHigh : StunColor_ProgressLow);
				ProgressBar_Stun->SetPercent(Progress, true);
				bVisible = true;
			}
			break;
		case ECharacterStunState::Stunned:
			if (IsValid(BrushImage_Corners))
			{
				BrushImage_Corners->SetColorAndOpacity(StunColor_Stunned);
			}
			if (IsValid(BorderHeadingText))
			{
				BorderHeadingText->SetColorAndOpacity(StunColor_Stunned);
			}
			// Dark for the first half of each period: 0.25 s into the stun leaves 0.05, hidden;
			// 0.35 s leaves 0.15, shown.
			if (FMath::Fmod(Status.TimeSpentStunned, StunBlinkPeriod) >= StunBlinkOn)
			{
				ProgressBar_Stun->SetFillColorAndOpacity(StunColor_Stunned);
				ProgressBar_Stun->SetPercent(1.f, true);
				bVisible = true;
			}
			break;
		case ECharacterStunState::StunImmune:
		{
			const float Immunity = Health->GetStunSettings().PostStunImmunityTime;
			// Undoes the stunned colour that the case above put on the corners and heading.
			ResetCornersAndHeadingColors();
			ProgressBar_Stun->SetFillColorAndOpacity(StunColor_Stunned);
			// Immunity time of 1 s against a setting of 4 s gives 0.25; a setting of zero fills
			// the bar rather than dividing by it.
			ProgressBar_Stun->SetPercent(Immunity > 0.f ? Status.StunImmunityTime / Immunity : 1.f, true);
			bVisible = true;
			break;
		}
		default:
			break;
		}
	}
	// Hidden keeps the bar's place in the layout, so blinking does not shift its neighbours.
	ProgressBar_Stun->SetVisibility(bVisible ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
}

void UEnemyHealthBar::ResetCornersAndHeadingColors()
{
	// Corners are half transparent for both kinds of enemy; only an elite's heading keeps its
	// colour's own alpha.
	const FLinearColor Corners = WithAlpha(bIsElite ? Color_Elite : Color_Default, 0.5f);
	const FLinearColor Heading = bIsElite ? Color_Elite : WithAlpha(Color_Default, 0.5f);
	if (IsValid(BrushImage_Corners))
	{
		BrushImage_Corners->SetColorAndOpacity(Corners);
	}
	if (IsValid(BorderHeadingText))
	{
		BorderHeadingText->SetColorAndOpacity(Heading);
	}
}

void UEnemyHealthBar::SaveGameLoaded(UCorvainSaveGame* SaveGame)
{
	if (SaveGame != nullptr)
	{
		// Takes effect from the next hit; numbers already on show stay.
		bDamageNumbersEnabled = SaveGame->DamageNumbers;
	}
}
