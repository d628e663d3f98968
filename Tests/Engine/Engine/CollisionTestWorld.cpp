#include "CollisionTestWorld.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

void FCollisionWorldTest::SetUpTestSuite()
{
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FCollisionWorldTest::TearDownTestSuite()
{
	FPaths::ResetDirectories();
}

ACollisionTestActor* FCollisionWorldTest::SpawnWithRoot(UWorld* InWorld, const FString& Label, const FVector& Location, TFunction<UPrimitiveComponent*(ACollisionTestActor&)> MakeRoot)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ACollisionTestActor* Actor = InWorld->SpawnActor<ACollisionTestActor>(Params);
	Actor->Label = Label;
	UPrimitiveComponent* Root = MakeRoot(*Actor);
	Actor->SetRootComponent(Root);
	Root->SetWorldLocation(Location);
	if (bBindEventsOnSpawn)
	{
		Actor->BindComponentEvents(Root);
	}
	Root->RegisterComponent();
	Actor->FinishSpawning(FTransform(Location));
	return Actor;
}

ACollisionTestActor* FCollisionWorldTest::SpawnBox(UWorld* InWorld, const FString& Label, const FVector& Location, const FVector& Extent, FName Profile, TFunction<void(UPrimitiveComponent&)> Setup)
{
	return SpawnWithRoot(InWorld, Label, Location, [&](ACollisionTestActor& Actor) -> UPrimitiveComponent*
	{
		UBoxComponent* Box = NewObject<UBoxComponent>(&Actor, TEXT("Box"));
		Box->InitBoxExtent(Extent);
		Box->SetCollisionProfileName(Profile);
		if (Setup)
		{
			Setup(*Box);
		}
		return Box;
	});
}

ACollisionTestActor* FCollisionWorldTest::SpawnSphere(UWorld* InWorld, const FString& Label, const FVector& Location, float Radius, FName Profile, TFunction<void(UPrimitiveComponent&)> Setup)
{
	return SpawnWithRoot(InWorld, Label, Location, [&](ACollisionTestActor& Actor) -> UPrimitiveComponent*
	{
		USphereComponent* Sphere = NewObject<USphereComponent>(&Actor, TEXT("Sphere"));
		Sphere->InitSphereRadius(Radius);
		Sphere->SetCollisionProfileName(Profile);
		if (Setup)
		{
			Setup(*Sphere);
		}
		return Sphere;
	});
}

ACollisionTestActor* FCollisionWorldTest::SpawnCapsule(UWorld* InWorld, const FString& Label, const FVector& Location, float Radius, float HalfHeight, FName Profile, TFunction<void(UPrimitiveComponent&)> Setup)
{
	return SpawnWithRoot(InWorld, Label, Location, [&](ACollisionTestActor& Actor) -> UPrimitiveComponent*
	{
		UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(&Actor, TEXT("Capsule"));
		Capsule->InitCapsuleSize(Radius, HalfHeight);
		Capsule->SetCollisionProfileName(Profile);
		if (Setup)
		{
			Setup(*Capsule);
		}
		return Capsule;
	});
}

UPrimitiveComponent* FCollisionWorldTest::RootOf(AActor* Actor)
{
	return Cast<UPrimitiveComponent>(Actor->GetRootComponent());
}

FString FCollisionWorldTest::Describe(const TArray<FHitResult>& Hits)
{
	FString Out;
	for (const FHitResult& Hit : Hits)
	{
		const ACollisionTestActor* Actor = Cast<ACollisionTestActor>(Hit.GetActor());
		if (!Out.IsEmpty())
		{
			Out += TEXT(" ");
		}
		Out += Actor != nullptr ? Actor->Label : FString(TEXT("?"));
		Out += Hit.bBlockingHit ? TEXT("!") : TEXT("");
		Out += Hit.bStartPenetrating ? TEXT("@") : TEXT("");
	}
	return Out;
}

void FCollisionWorldTest::MakeVolume(UPrimitiveComponent& Component)
{
	Component.SetCollisionObjectType(ECC_WorldDynamic);
	Component.SetCollisionResponseToAllChannels(ECR_Overlap);
}
