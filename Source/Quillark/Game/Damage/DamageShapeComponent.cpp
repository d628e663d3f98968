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

bool UDamageShapeComponent::HasValidData() const
{
	const ADamageSpline* Spline = IsValid(Data) ? Data->GetSplineObject() : nullptr;
	return Spline != nullptr && Spline->Slices.Num() > 0 && Spline->Slices.Num() == CurSliceDataList.Num();
}

FVector UDamageShapeComponent::ClosestPointToLocation(FVector Location) const
{
	const FTransform& Transform = GetComponentTransform();
	const FVector Local = Transform.InverseTransformPosition(Location);
	FVector Best = Local;
	const int32 Count = CurSliceDataList.Num();
	if (HasValidData() && Count > 1)
	{
		float BestDistanceSquared = BIG_NUMBER;
		for (int32 I = 0; I < Count; ++I)
		{
			if (!CurSliceDataList[I].bActive)
			{
				continue;
			}
			const FVector Candidate = FMath::ClosestPointOnSegment(Local, CurSliceDataList[I].Position, CurSliceDataList[(I + 1) % Count].Position);
			const float DistanceSquared = FVector::DistSquared(Candidate, Local);
			if (DistanceSquared < BestDistanceSquared)
			{
				BestDistanceSquared = DistanceSquared;
				Best = Candidate;
			}
		}
	}
	return Transform.TransformPosition(Best);
}

FVector UDamageShapeComponent::GetClosestPointOnDamageShapeToPlayer(const AActor* Player) const
{
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(const_cast<AActor*>(Player));
	return Entry != nullptr ? Entry->Location : GetComponentLocation();
}

void UDamageShapeComponent::GetAudioPoints(APlayerCharacter* PlayerCharacter, float LeftRightPhaseOffset, FVector& OutCentre, FVector& OutLeft, FVector& OutRight) const
{
	OutCentre = OutLeft = OutRight = GetComponentLocation();
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(PlayerCharacter);
	if (Entry == nullptr || !IsValid(Data))
	{
		return;
	}
	OutCentre = OutLeft = OutRight = Entry->Location;
	const ADamageSpline* Spline = Data->GetSplineObject();
	const int32 NumSlices = Spline != nullptr ? Spline->Slices.Num() : 0;
	// Slices not yet made for all of the spline: the sound plays from the closest point.
	if (NumSlices <= 0 || CurSliceDataList.Num() < NumSlices)
	{
		return;
	}
	const float Offset = FMath::Min(FMath::Abs(LeftRightPhaseOffset), 1.f);
	const int32 Half = FMath::FloorToInt(NumSlices * (FMath::IsNaN(Offset) ? 0.f : Offset));
	const int32 Own = ((Entry->SliceIndex % NumSlices) + NumSlices) % NumSlices;
	const FTransform& Transform = GetComponentTransform();
	OutLeft = Transform.TransformPosition(CurSliceDataList[(Own + Half) % NumSlices].Position);
	OutRight = Transform.TransformPosition(CurSliceDataList[(Own + NumSlices - Half) % NumSlices].Position);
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

void UDamageShapeComponent::SetColor(FLinearColor Color)
{
	if (UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(GetMaterial(0)))
	{
		Material->SetVectorParameterValue(TEXT("color"), Color);
	}
}
