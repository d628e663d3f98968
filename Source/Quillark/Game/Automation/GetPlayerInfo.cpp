/*
 * Reports the local player's weapons, money, keys and health. BeginPlay registers the command;
 * Action finds the player character and reads its current weapons, its inventory and its health
 * component straight into the reply.
 */
#include "Game/Automation/GetPlayerInfo.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"

const TCHAR* const UGetPlayerInfo::CommandName = TEXT("GetPlayerInfo");

void UGetPlayerInfo::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UGetPlayerInfo::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	// Without a valid player the call fails with only the command name set in the reply here.
	if (!IsValid(Player))
	{
		return false;
	}
	// Having no gun or melee weapon in hand is not a failure: the field is sent with an empty
	// name, so a tool finds the same fields in every successful reply.
	QPAJsonHelper::SetString(Reply, TEXT("MainWeapon"), Player->CurrentGun != nullptr ? Player->CurrentGun->GetName() : FString());
	QPAJsonHelper::SetString(Reply, TEXT("SubWeapon"), FString());
	QPAJsonHelper::SetString(Reply, TEXT("MeleeWeapon"), Player->CurrentMeleeWeapon != nullptr ? Player->CurrentMeleeWeapon->GetName() : FString());
	const UInventory* Inventory = Player->Inventory;
	QPAJsonHelper::SetNumber(Reply, TEXT("Currency"), Inventory->GetMoney());
	QPAJsonHelper::SetNumber(Reply, TEXT("DoorKeys"), Inventory->GetKeyAmount(EInventoryKeyType::DoorKey));
	QPAJsonHelper::SetNumber(Reply, TEXT("BossKeys"), Inventory->GetKeyAmount(EInventoryKeyType::BossKey));
	const UHealthComponent* Health = Player->GetHealthComponent();
	QPAJsonHelper::SetNumber(Reply, TEXT("Health"), Health->GetHealth());
	QPAJsonHelper::SetNumber(Reply, TEXT("MaxHealth"), Health->GetMaxHealth());
	return true;
}
