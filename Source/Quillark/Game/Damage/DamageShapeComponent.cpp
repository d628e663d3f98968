#include "Game/Damage/DamageShapeComponent.h"

#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Player/PlayerCharacter.h"
#include "Materials/MaterialInstanceDynamic.h"

UDamageShapeComponent::UDamageShapeComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UDamageShapeComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		Manager->DamageShapeList.Add(this);
	}
}

void UDamageShapeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		Manager->DamageShapeList.Remove(this);
	}
	Super::EndPlay(EndPlayReason);
}

FVector UDamageShapeComponent::GetClosestPointOnDamageShapeToPlayer(const AActor* Player) const
{
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(const_cast<AActor*>(Player));
	return Entry != nullptr ? Entry->Point : GetComponentLocation();
}

void UDamageShapeComponent::GetAudioPoints(APlayerCharacter* PlayerCharacter, float LeftRightPhaseOffset, FVector& OutCentre, FVector& OutLeft, FVector& OutRight) const
{
	OutCentre = OutLeft = OutRight = GetComponentLocation();
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(PlayerCharacter);
	if (Entry == nullptr || !IsValid(Data))
	{
		return;
	}
	OutCentre = OutLeft = OutRight = Entry->Point;
	const ADamageSpline* Spline = Data->GetSplineObject();
	const int32 NumPoints = Spline != nullptr ? Spline->GetNumSilhouettePoints() : 0;
	// Without an outline, or slices for all of it, the sound plays from the closest point.
	if (NumPoints <= 0 || CurSliceDataList.Num() < NumPoints)
	{
		return;
	}
	const float Offset = FMath::Min(FMath::Abs(LeftRightPhaseOffset), 1.f);
	const int32 Half = FMath::FloorToInt(NumPoints * (FMath::IsNaN(Offset) ? 0.f : Offset));
	const int32 Nearest = ((Entry->Index % NumPoints) + NumPoints) % NumPoints;
	const FTransform& Transform = GetComponentTransform();
	OutLeft = Transform.TransformPosition(CurSliceDataList[(Nearest + Half) % NumPoints].LocalPosition);
	OutRight = Transform.TransformPosition(CurSliceDataList[((Nearest - Half) % NumPoints + NumPoints) % NumPoints].LocalPosition);
}

FLinearColor UDamageShapeComponent::GetColor() const
{
	static const FName ColorName(TEXT("color"));
	const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(GetMaterial(0));
	FLinearColor Color(1.f, 0.f, 0.f, 1.f);
	if (Material != nullptr && Material->GetVectorParameterValue(ColorName, Color))
	{
		return Color;
	}
	return FLinearColor(1.f, 0.f, 0.f, 1.f);
}
