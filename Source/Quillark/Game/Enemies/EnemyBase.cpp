#include "Game/Enemies/EnemyBase.h"

#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Enemies/EnemyManager.h"

AEnemyBase::AEnemyBase()
{
	CreateEnemyComponents();
}

AEnemyBase::AEnemyBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CreateEnemyComponents();
}

void AEnemyBase::CreateEnemyComponents()
{
	DamageTargetListener = CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
	DamageMultiplierManagerComponent = CreateDefaultSubobject<UDamageMultiplierManagerComponent>(TEXT("DamageMultiplierManagerComponent"));
}

void AEnemyBase::BeginPlay()
{
	Super::BeginPlay();
	DamageTargetListener->OnTargetDamaged.AddUniqueDynamic(this, &AEnemyBase::OnTargetDamaged);
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->RegisterEnemy(this);
	}
}

void AEnemyBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	DamageTargetListener->OnTargetDamaged.RemoveDynamic(this, &AEnemyBase::OnTargetDamaged);
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->UnregisterEnemy(this);
	}
	Super::EndPlay(EndPlayReason);
}
