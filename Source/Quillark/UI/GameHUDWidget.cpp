#include "UI/GameHUDWidget.h"

#include "Game/Player/PlayerCharacter.h"
#include "UI/BossHealthWidget.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameplayStatics.h"
#include "GameFramework/PlayerController.h"
#include "UI/OnScreenThingPointer.h"

namespace
{
	// Where Location lies from the view's centre, in widths of the screen; negative behind the view.
	float GetScreenOffsetFromCentre(const APlayerCameraManager& Camera, const FVector& Location)
	{
		const FVector ToPoint = Location - Camera.GetCameraLocation();
		const FRotationMatrix View(Camera.GetCameraRotation());
		const float Depth = FVector::DotProduct(ToPoint, View.GetUnitAxis(EAxis::X));
		const float HalfWidthAtDepth = Depth * FMath::Tan(FMath::DegreesToRadians(Camera.GetFOVAngle() * 0.5f));
		if (Depth <= 0.f || HalfWidthAtDepth <= 0.f)
		{
			return -1.f;
		}
		const FVector2D Offset(FVector::DotProduct(ToPoint, View.GetUnitAxis(EAxis::Y)), FVector::DotProduct(ToPoint, View.GetUnitAxis(EAxis::Z)));
		return Offset.Size() / (2.f * HalfWidthAtDepth);
	}
}

UOnScreenThingPointer* UGameHUDWidget::AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> PointerClass)
{
	if (PointerClass.Get() == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Pointer = NewObject<UOnScreenThingPointer>(this, PointerClass.Get());
	ShowOnScreenThingPointer(Pointer);
	return Pointer;
}

void UGameHUDWidget::ShowOnScreenThingPointer(UOnScreenThingPointer* Pointer)
{
	if (Pointer == nullptr || Pointer->ParentWidget == this)
	{
		return;
	}
	Pointer->RemoveFromParent();
	Pointer->ParentWidget = this;
	Pointers.Add(Pointer);
}

UOnScreenThingPointer* UGameHUDWidget::GetOnScreenThingPointerUnderCursor(TSubclassOf<UOnScreenThingPointer> PointerClass, float Tolerance) const
{
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	const APlayerCameraManager* Camera = Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
	if (!IsValid(Camera) || PointerClass.Get() == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Nearest = nullptr;
	float NearestOffset = Tolerance;
	for (UOnScreenThingPointer* Pointer : Pointers)
	{
		if (!IsValid(Pointer) || !Pointer->IsA(PointerClass.Get()))
		{
			continue;
		}
		const float Offset = GetScreenOffsetFromCentre(*Camera, Pointer->GetPointerWorldLocation());
		if (Offset >= 0.f && Offset <= NearestOffset)
		{
			Nearest = Pointer;
			NearestOffset = Offset;
		}
	}
	return Nearest;
}

void UGameHUDWidget::SetupPlayer(APlayerCharacter* Player)
{
	CachedPlayer = Player;
	if (IsValid(BossHealth))
	{
		BossHealth->SetupPlayer(Player);
	}
}

void UGameHUDWidget::ShowBossHealth(AActor* Boss)
{
	if (!IsValid(BossHealth))
	{
		return;
	}
	if (IsValid(Boss))
	{
		BossHealth->Register(Boss);
	}
	else
	{
		BossHealth->Unregister(true, false);
	}
}

bool UGameHUDWidget::IsBossHealthVisible() const
{
	return IsValid(BossHealth) && BossHealth->IsActive();
}
