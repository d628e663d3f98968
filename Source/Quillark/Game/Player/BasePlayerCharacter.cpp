#include "Game/Player/BasePlayerCharacter.h"

#include "Game/Player/CorvainPlayerController.h"

ABasePlayerCharacter::ABasePlayerCharacter()
{
}

ABasePlayerCharacter::ABasePlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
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
