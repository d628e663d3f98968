#include "Game/Characters/CorvainCharacter.h"

#include "CorvainGameMode.h"
#include "Engine/World.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"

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
	HealthComponent = CreateDefaultSubobject<UHealthComponent>(TEXT("Health"));
	AnimationMessagingComponent = CreateDefaultSubobject<UAnimationMessagingComponent>(TEXT("AnimationMessagingComponent"));
	AnimationMessagingComponent->SetIsReplicatedByDefault(true);
	MetaModifierConnectionComponent = CreateDefaultSubobject<UMetaModifierConnectionComponent>(TEXT("MetaModifierConnection"));
}

void ACorvainCharacter::BeginPlay()
{
	Super::BeginPlay();
	AnimationMessagingComponent->RegisterOwner(this);
	UWorld* World = GetWorld();
	if (ACorvainGameMode* GameMode = World != nullptr ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		GameMode->OnCharacterSpawned(this);
	}
}

bool ACorvainCharacter::RequestKnockback(float Time, FVector Velocity, bool MaintainGravity)
{
	// The base character has no movement override yet: it takes no knockback.
	return false;
}
