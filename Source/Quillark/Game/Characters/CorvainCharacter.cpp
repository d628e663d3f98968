#include "Game/Characters/CorvainCharacter.h"

#include "CorvainGameMode.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"

ACorvainCharacter::ACorvainCharacter()
{
	CreateCorvainCharacterComponents();
}

ACorvainCharacter::ACorvainCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CreateCorvainCharacterComponents();
}

void ACorvainCharacter::CreateCorvainCharacterComponents()
{
	bReplicates = true;
	HealthComponent = CreateDefaultSubobject<UHealthComponent>(TEXT("HealthComponent"));
}

void ACorvainCharacter::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	if (ACorvainGameMode* GameMode = World != nullptr ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		GameMode->OnCharacterSpawned(this);
	}
}
