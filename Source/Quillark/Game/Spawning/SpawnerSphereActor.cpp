/*
 * Gives a spawner area its disc and its colour. The colour follows from Category alone: the name
 * is hashed, cut to 12 bits and spread over three cosines, so it comes out the same in each
 * session. It is worked out in the constructor and again after loading.
 */
#include "Game/Spawning/SpawnerSphereActor.h"

#include "Components/SphereComponent.h"
#include "Math/LinearColor.h"

#include <zlib.h>

namespace SpawnerSphereActorImpl
{
	// The CRC-32 of the name's characters, each as four little-endian bytes.
	uint32 NameCrc(const FString& Name)
	{
		TArray<uint8> Bytes;
		Bytes.Reserve(Name.Len() * 4);
		for (const TCHAR Character : Name)
		{
			// One character becomes four bytes, whatever the width of TCHAR: 'A' gives 41 00 00 00
			// in hex.
			const uint32 Code = static_cast<uint32>(Character) & 0xFFFF;
			Bytes.Append({ static_cast<uint8>(Code & 0xFF), static_cast<uint8>(Code >> 8), 0, 0 });
		}
		return static_cast<uint32>(crc32(0L, Bytes.GetData(), static_cast<uInt>(Bytes.Num())));
	}

	float Channel(int32 Key, int32 Multiplier)
	{
		// The largest product, 4095 * 10009 = 40986855, fits int32. Key 0 gives cos 0 = 1 and so
		// 1.0 in every channel.
		return FMath::Abs(FMath::Cos(static_cast<float>(Key * Multiplier))) * 0.7f + 0.3f;
	}
}

ASpawnerSphereActor::ASpawnerSphereActor()
{
	Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere1"));
	Sphere->InitSphereRadius(200.f);
	Sphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Sphere->SetGenerateOverlapEvents(false);
	SetRootComponent(Sphere);
	SetActorHiddenInGame(true);
	UpdateShapeColor();
}

void ASpawnerSphereActor::PostLoad()
{
	Super::PostLoad();
	// The saved Category is in place only now; the constructor saw the default.
	UpdateShapeColor();
}

void ASpawnerSphereActor::UpdateShapeColor()
{
	using namespace SpawnerSphereActorImpl;
	if (Sphere == nullptr)
	{
		return;
	}
	const int32 Key = static_cast<int32>(NameCrc(Category.ToString()) & 4095);
	const FColor Color = FLinearColor(Channel(Key, 5813), Channel(Key, 8087), Channel(Key, 10009), 1.f).ToFColor(false);
	if (Color != Sphere->ShapeColor)
	{
		Sphere->ShapeColor = Color;
		Sphere->MarkRenderStateDirty();
	}
}

FVector ASpawnerSphereActor::GetAreaLocation() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

float ASpawnerSphereActor::GetAreaRadius() const
{
	if (Sphere == nullptr)
	{
		return 0.f;
	}
	// A radius of 200 under scale (2, -0.5, 1) gives 100.
	return Sphere->GetUnscaledSphereRadius() * Sphere->GetComponentScale().GetAbsMin();
}
