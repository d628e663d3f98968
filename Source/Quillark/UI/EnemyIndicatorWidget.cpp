/*
 * Each tick projects the enemies that want an indicator into clip space, skips those on screen and
 * pushes the rest out to a rectangle around the screen's centre. An arrow from the pool is then
 * moved there, turned outwards and told about the enemy's attack phase. The pool grows on demand
 * and never shrinks; arrows belong to a place in the frame's count, not to an enemy, and those
 * left over are hidden at the end of the pass.
 */
#include "UI/EnemyIndicatorWidget.h"

#include "CorvainGameState.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Blueprint/WidgetLayoutLibrary.h"
#include "GameFramework/PlayerController.h"
#include "UI/EnemyPointerWidget.h"
#include "UI/OnScreenPointerLibrary.h"
#include "UObject/ObjectDuplication.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<bool> GIndicatorEnabled(TEXT("corvain__hud__enemy_indicator__enabled"), true, true, -1000.f, 1000.f);
	// The registered range holds the default (4000), which a range up to 1000 would not.
	TZRNTweakable<float> GIndicatorMaxDistance(TEXT("corvain__hud__enemy_indicator__max_distance"), 4000.f, true, -1000.f, 100000.f);
	TZRNTweakable<float> GIndicatorMargin(TEXT("corvain__hud__enemy_indicator__margin"), 40.f, true, -1000.f, 1000.f);
	// Registered for content; no code reads it.
	TZRNTweakable<float> GIndicatorMinDistance(TEXT("corvain__hud__enemy_indicator__min_distance"), 500.f, true, -1000.f, 1000.f);
}

void UEnemyIndicatorWidget::NativeConstruct()
{
	Super::NativeConstruct();
	if (IsValid(EnemyPointerWidget))
	{
		EnemyPointerWidget->SetVisibility(ESlateVisibility::Hidden);
		// The template takes index 0 of an empty pool, so the first enemy needs no copy; AddUnique
		// keeps a repeated construct from listing it twice.
		EnemyPointers.AddUnique(EnemyPointerWidget);
	}
}

// Grows the pool one copy at a time until Index exists. Null means that no copy could be made, for
// instance because the layout has no template.
UEnemyPointerWidget* UEnemyIndicatorWidget::GetEnemyPointerWidget(int32 Index)
{
	while (!EnemyPointers.IsValidIndex(Index))
	{
		UEnemyPointerWidget* Copy = IsValid(EnemyPointerWidget) ? Cast<UEnemyPointerWidget>(StaticDuplicateObject(EnemyPointerWidget, this)) : nullptr;
		if (Copy == nullptr)
		{
			return nullptr;
		}
		CopyAndAddWidget(Copy, FindWidgetPanelSlot(EnemyPointerWidget));
		EnemyPointers.Add(Copy);
	}
	return EnemyPointers[Index];
}

void UEnemyIndicatorWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (!GIndicatorEnabled.Get())
	{
		return;
	}
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	if (!IsValid(CachedPlayer) || ACorvainGameState::Get(this) == nullptr || Enemies == nullptr || GetWorld() == nullptr)
	{
		return;
	}
	const APlayerController* Controller = Cast<APlayerController>(CachedPlayer->GetController());
	FOnScreenPointerView View;
	if (!IsValid(Controller) || !UOnScreenPointerLibrary::GetPlayerView(Controller, *CachedPlayer, View))
	{
		return;
	}
	const float MaxDistance = GIndicatorMaxDistance.Get();
	const float Margin = GIndicatorMargin.Get();
	// Half sizes of the rectangle, in pixels from the centre: a 1920 by 1080 screen with margin 40
	// gives 920 and 500.
	const float HalfWidth = View.ScreenSize.X * 0.5f - Margin;
	const float HalfHeight = View.ScreenSize.Y * 0.5f - Margin;
	const float Scale = UWidgetLayoutLibrary::GetViewportScale(this);
	// Both the number of arrows placed so far and the pool index of the next one.
	int32 Shown = 0;
	for (AEnemyBase* Enemy : Enemies->GetEnemies())
	{
		if (!IsValid(Enemy) || !Enemy->ShowHudIndicator())
		{
			continue;
		}
		const USceneComponent* Root = Enemy->GetRootComponent();
		const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
		const float DistanceSquared = FVector::DistSquared(View.CameraLocation, Location);
		// Compared as squares to spare a root for enemies that are skipped; one at exactly the
		// maximum distance gets no arrow.
		if (DistanceSquared >= MaxDistance * MaxDistance)
		{
			continue;
		}
		const FVector4 Clip = View.ViewProjectionMatrix.TransformFVector4(FVector4(Location, 1.f));
		if (Clip.W == 0.f)
		{
			continue;
		}
		// Divided by |W|: a point behind the camera keeps its side.
		const float X = Clip.X / FMath::Abs(Clip.W);
		// Clip.Y 2 with W -4 gives 0.5, still above the centre; dividing by W itself would give
		// -0.5 and point the arrow down.
		const float Y = Clip.Y / FMath::Abs(Clip.W);
		// On screen means within -1 to 1 on both axes and in front of the camera. A point behind
		// it can pass the first four tests, hence the one on W.
		if (X >= -1.f && X <= 1.f && Y >= -1.f && Y <= 1.f && Clip.W >= 0.f)
		{
			continue;
		}
		// Scales the direction until its longer axis is 1, which puts it on the rectangle's edge.
		// X 3 and Y 1.5 become 1 and 0.5, so with half sizes 920 and 500 the arrow sits at 920,
		// -250. Y changes sign because it points up in clip space and down in widgets.
		const float Reach = 1.f / FMath::Max(FMath::Abs(X), FMath::Abs(Y));
		const float PX = Reach * X * HalfWidth;
		const float PY = -Reach * Y * HalfHeight;
		UEnemyPointerWidget* Arrow = GetEnemyPointerWidget(Shown);
		if (Arrow == nullptr)
		{
			break;
		}
		// Radians to degrees, with 0 to the right and positive angles clockwise, as Y points down:
		// 920, -250 gives about -15.2.
		const float Angle = FMath::Atan2(PY, PX) * 57.295776f;
		Arrow->SetVisibility(ESlateVisibility::HitTestInvisible);
		// The offset is in pixels, while render translation is in units before the viewport scale,
		// hence the division. It counts from where the layout puts the arrow.
		Arrow->SetRenderTranslation(FVector2D(PX / Scale, PY / Scale));
		const FEnemyAttackPhaseData Phase = Enemy->GetAttackPhaseData();
		Arrow->OnPositionUpdated(Enemy, Phase.Phase, Phase.CurrentTime, Angle, FMath::Sqrt(DistanceSquared), MaxDistance);
		++Shown;
	}
	// Arrows used in an earlier frame but not in this one would otherwise stay where they were.
	for (int32 Index = Shown; Index < EnemyPointers.Num(); ++Index)
	{
		if (IsValid(EnemyPointers[Index]))
		{
			EnemyPointers[Index]->SetVisibility(ESlateVisibility::Hidden);
		}
	}
}
