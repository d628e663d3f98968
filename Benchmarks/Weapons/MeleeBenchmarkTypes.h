/*
 * Gives a melee weapon its damage shapes in the constructor, so every spawned blade carries them.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "MeleeBenchmarkTypes.generated.h"

// A blade with three damage shapes of radius 12 along its length.
UCLASS()
class AMeleeBenchmarkBlade : public AMeleeWeaponBase
{
	GENERATED_BODY()

public:
	AMeleeBenchmarkBlade()
	{
		for (int32 Index = 0; Index < 3; ++Index)
		{
			USphereComponent* Shape = CreateDefaultSubobject<USphereComponent>(*FString::Printf(TEXT("Shape%d"), Index));
			Shape->InitSphereRadius(12.f);
			// Centres at 30, 60 and 90: with radius 12, neighbouring spheres leave a gap of 6.
			Shape->SetRelativeLocation(FVector(0.f, 0.f, 30.f * float(Index + 1)));
			Shape->SetupAttachment(GetRootComponent());
		}
	}
};
