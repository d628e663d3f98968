/*
 * Runs the marker from Update_Implementation, which refreshes the aim point and the cached
 * distance first because the box state and the scale read that distance later in the same call.
 * Two flags, bExpanded and bReviveShown, hold what is open; the box and revive animations play
 * only when their flag flips, and OnAnimationFinished reads the same flags to decide whether a
 * panel may collapse. Revive progress arrives separately, by a HUD event bound in NativeConstruct.
 * The interactor is held weakly, so each use fetches it again and copes with null.
 */
#include "UI/DeadPlayerActorAdornmentWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/CapsuleComponent.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "CorvainFunctionResult.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/LatentActionManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "MathUtil.h"
#include "UI/CorvainHUD.h"
#include "UI/CorvainTutorialWidget.h"

namespace
{
	// A quarter of the way a pointer update: the arrow's and the widget's fades.
	float QuarterTowards(float Current, float Target) { return Current + (Target - Current) * 0.25f; }
}

UDeadPlayerActorAdornmentWidget::UDeadPlayerActorAdornmentWidget()
{
	RemoveOnDeath = true;
	ManualTargetPoint = true;
}

// TargetActor has to be set before construction, as the interactor is taken from it once, here. An
// actor of another class leaves ReviveInteractor null, and the marker then gets no aim point,
// distance or revive part.
void UDeadPlayerActorAdornmentWidget::NativeConstruct()
{
	Super::NativeConstruct();
	if (UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slot))
	{
		CanvasSlot->SetAlignment(FVector2D(0.5f, 0.5f));
		CanvasSlot->SetOffsets(FMargin(0.f));
		CanvasSlot->SetAutoSize(true);
	}
	if (UPlayerHUDInfo* Hub = GetHUDInfo())
	{
		Hub->OnPlayerRevivingStateChanged.AddUniqueDynamic(this, &ThisClass::UpdateReviveState);
	}
	ReviveInteractor = Cast<APlayerCharacterReviveInteractor>(TargetActor);
	if (const APlayerCharacterReviveInteractor* Interactor = ReviveInteractor.Get())
	{
		if (IsValid(ProgressBar_Revive))
		{
			ProgressBar_Revive->SetPercent(Interactor->GetProgress());
		}
		const APlayerCharacter* Downed = Interactor->GetPlayerCharacter();
		if (IsValid(Downed) && !Downed->HasBeenLocallyControlled() && !ReviveTutorialClass.IsNull())
		{
			ECorvainFunctionResult Result = ECorvainFunctionResult::Failure;
			// Asked after the partner and class checks, so a marker that would show no tutorial
			// does not touch the flag.
			UCorvainGameplayStatics::OnceTutorialFlag(TargetActor, TEXT("revive_tutorial"), Result);
			if (Result == ECorvainFunctionResult::Success)
			{
				ACorvainHUD::HUDShowTutorialAsync(TargetActor, ReviveTutorialClass, FLatentActionInfo());
			}
		}
	}
	if (IsValid(Anim_Pulse))
	{
		// Zero loops means the pulse repeats until it is stopped.
		PlayAnimation(Anim_Pulse, 0.f, 0, EUMGSequencePlayMode::Forward, 1.f);
	}
}

void UDeadPlayerActorAdornmentWidget::Update_Implementation(float DeltaTime)
{
	UpdateTargetPoint();
	UpdateArrow(DeltaTime);
	UpdateExpandedState();
	// Each update closes a quarter of the gap: from 0 towards 1 the opacity goes 0.25, 0.4375,
	// 0.578.
	SetRenderOpacity(QuarterTowards(GetRenderOpacity(), bActive ? 1.f : 0.f));
	const float Scale = UMathUtil::MapFloatRange(CachedDistance, ExpandedRange, MinimumScaleRange, 1.f, MinimumScale);
	SetRenderScale(FVector2D(Scale, Scale));
}

void UDeadPlayerActorAdornmentWidget::UpdateTargetPoint()
{
	const APlayerCharacterReviveInteractor* Interactor = ReviveInteractor.Get();
	const APlayerCharacter* Downed = Interactor != nullptr ? Interactor->GetPlayerCharacter() : nullptr;
	const USceneComponent* Root = IsValid(Downed) ? Downed->GetRootComponent() : nullptr;
	// Root is null for a lost interactor or partner too, so this one test guards the Downed calls
	// below; the last point and distance stay in use.
	if (Root == nullptr)
	{
		return;
	}
	const UCapsuleComponent* Capsule = Downed->GetCapsuleComponent();
	const float Raise = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z : 0.f;
	TargetPoint = Root->GetComponentLocation() + FVector(0.f, 0.f, Raise);
	CachedDistance = DistanceToPlayer();
}

void UDeadPlayerActorAdornmentWidget::UpdateArrow(float DeltaTime)
{
	if (!IsValid(Arrow))
	{
		return;
	}
	Arrow->SetRenderOpacity(QuarterTowards(Arrow->GetRenderOpacity(), bCurrentOnScreen ? 0.f : 1.f));
	// Turns at up to 180 degrees a second, which is 3 degrees for an update of 1/60 s.
	Arrow->SetRenderTransformAngle(FMath::FixedTurn(Arrow->GetRenderTransformAngle(), CurrentAngleToTarget, DeltaTime * 180.f));
}

void UDeadPlayerActorAdornmentWidget::SetTitle(const FText& Text)
{
	if (IsValid(RichText_Title))
	{
		RichText_Title->SetText(UCorvainHelperLibrary::TagTextLines(Text, TitleTextStyle));
	}
}

void UDeadPlayerActorAdornmentWidget::UpdateExpandedState()
{
	const bool bNowExpanded = bCurrentOnScreen && CachedDistance < ExpandedRange;
	if (bNowExpanded != bExpanded)
	{
		bExpanded = bNowExpanded;
		if (bExpanded)
		{
			SetTitle(Text_Title);
		}
		if (IsValid(Anim_BoxOpen))
		{
			PlayAnimation(Anim_BoxOpen, 0.f, 1, bExpanded ? EUMGSequencePlayMode::Forward : EUMGSequencePlayMode::Reverse, 1.f);
		}
	}
	const APlayerCharacterReviveInteractor* Interactor = ReviveInteractor.Get();
	// The revive part needs the open box, so closing the box closes it in the same call and puts
	// the title back to Text_Title.
	const bool bNowReviveShown = bExpanded && Interactor != nullptr && Interactor->HasFocus();
	if (bNowReviveShown != bReviveShown)
	{
		bReviveShown = bNowReviveShown;
		SetTitle(bReviveShown ? Text_Revive : Text_Title);
		if (IsValid(Anim_ReviveOpen))
		{
			PlayAnimation(Anim_ReviveOpen, 0.f, 1, bReviveShown ? EUMGSequencePlayMode::Forward : EUMGSequencePlayMode::Reverse, 1.f);
		}
	}
}

void UDeadPlayerActorAdornmentWidget::OnAnimationFinished(const UWidgetAnimation* Animation)
{
	Super::OnAnimationFinished(Animation);
	if (Animation == nullptr)
	{
		return;
	}
	// An opening animation ends here too, so the flag decides: a panel collapses only if it is
	// still meant to be shut, not when it was reopened meanwhile.
	if (Animation == Anim_BoxOpen && !bExpanded && IsValid(CanvasPanel_Expanded))
	{
		CanvasPanel_Expanded->SetVisibility(ESlateVisibility::Collapsed);
	}
	else if (Animation == Anim_ReviveOpen && !bReviveShown && IsValid(CanvasPanel_Revive))
	{
		CanvasPanel_Revive->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UDeadPlayerActorAdornmentWidget::UpdateReviveState(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress)
{
	if (IsValid(ProgressBar_Revive))
	{
		ProgressBar_Revive->SetPercent(ReviveProgress);
	}
}
