#include "Game/Player/BasePlayerCharacter.h"

#include "Game/Player/CorvainPlayerController.h"

ABasePlayerCharacter::ABasePlayerCharacter()
	: ABasePlayerCharacter(FObjectInitializer::Get())
{
}

// Players keep the movement component they bring.
ABasePlayerCharacter::ABasePlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer, false)
{
}

void ABasePlayerCharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	CachedController = Cast<ACorvainPlayerController>(NewController);
}

void ABasePlayerCharacter::UnPossessed()
{
	Super::UnPossessed();
	CachedController = nullptr;
}

void ABasePlayerCharacter::OnRep_Controller()
{
	Super::OnRep_Controller();
	CachedController = Cast<ACorvainPlayerController>(Controller);
}
