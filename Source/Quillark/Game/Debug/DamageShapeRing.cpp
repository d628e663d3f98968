/*
 * Drives a damage shape that keeps cycling through one range of horizontal scales. BeginPlay hooks
 * the hit report, sets the starting scale and loads the shape's data through the same setter the
 * interface exposes; from then on Tick alone moves the scale.
 */
#include "Game/Debug/DamageShapeRing.h"

#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Debug/ArenaReferee.h"

ADamageShapeRing::ADamageShapeRing()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	Shape = CreateDefaultSubobject<UDamageShapeComponent>(TEXT("Shape"));
	SetRootComponent(Shape);
}

void ADamageShapeRing::BeginPlay()
{
	Super::BeginPlay();
	// The ring's scale is set before its shape steps with it.
	Shape->AddTickPrerequisiteActor(this);
	Shape->OnDamageShapeBlockerHit.AddUniqueDynamic(this, &ADamageShapeRing::OnBlockerHit);
	Shape->SetShapeScale(FVector(MinScale, MinScale, 1.f));
	SetDamageShapeTypeClass_Implementation(ShapeType);
}

void ADamageShapeRing::SetDamageShapeTypeClass_Implementation(TSubclassOf<UDamageShapeType> DamageShapeTypeClass)
{
	ShapeType = DamageShapeTypeClass;
	// With no class set, the shape keeps the data it already had.
	if (UClass* Class = ShapeType.Get())
	{
		Shape->SetData(GetDefault<UDamageShapeType>(Class), false);
	}
}

void ADamageShapeRing::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// The remainder carries over the wrap: with 4 seconds, 3.99 + 0.02 becomes 0.01. The floor of
	// 0.01 keeps a zero GrowSeconds from dividing by zero here and below.
	Grown = FMath::Fmod(Grown + DeltaSeconds, FMath::Max(GrowSeconds, 0.01f));
	const float Scale = FMath::Lerp(MinScale, MaxScale, Grown / FMath::Max(GrowSeconds, 0.01f));
	Shape->SetShapeScale(FVector(Scale, Scale, 1.f));
}

void ADamageShapeRing::OnBlockerHit(UDamageShapeComponent* ShapeComp, UDamageShapeBlockerComponent* Blocker)
{
	UE_LOG(Arena, Log, TEXT("%s touched %s"), *GetName(), *GetNameSafe(Blocker != nullptr ? Blocker->GetOwner() : nullptr));
}
