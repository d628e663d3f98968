/*
 * Ties the weapon's firing to runs of a command script. BeginPlay settles which script and
 * parameter values the component uses, StartFiring begins a run, and Tick begins another once the
 * last has ended while bLocalIsFiring holds. Both go through RunScript, which gives each run its
 * seed.
 */
#include "Game/Debug/ScriptedEnemyWeapon.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Weapons/WeaponCommandScriptComponent.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "UObject/ObjectDuplication.h"

AScriptedEnemyWeapon::AScriptedEnemyWeapon()
{
	PrimaryActorTick.bCanEverTick = true;
	ScriptComponent = CreateDefaultSubobject<UWeaponCommandScriptComponent>(TEXT("ScriptComponent"));
	if (DefaultSceneRoot)
	{
		ScriptComponent->SetupAttachment(DefaultSceneRoot);
	}
	ScriptParameters = CreateDefaultSubobject<UWeaponCommandScriptParameters>(TEXT("ScriptParameters"));
	ScriptComponent->Parameters = ScriptParameters;
}

void AScriptedEnemyWeapon::BeginPlay()
{
	// Before the components begin play: the script component preloads what its script uses.
	if (WeaponScript)
	{
		ScriptComponent->Script = WeaponScript;
	}
	if (IsValid(ScriptParametersTemplate))
	{
		// Each weapon gets its own copy, so a change to its parameters does not reach the template
		// other weapons start from.
		ScriptParameters = DuplicateObject(ScriptParametersTemplate, this);
		// The component still points at the constructor's parameters until this line.
		ScriptComponent->Parameters = ScriptParameters;
	}
	Super::BeginPlay();
}

void AScriptedEnemyWeapon::RunScript()
{
	// The seed is drawn before the component answers, so a refused run uses one up without being
	// counted.
	if (ScriptComponent->RunScript(MutateRandomSeed()))
	{
		++NumScriptRuns;
	}
}

void AScriptedEnemyWeapon::StartFiring_Implementation()
{
	RunScript();
}

void AScriptedEnemyWeapon::StopFiring_Implementation()
{
	ScriptComponent->StopScript();
}

void AScriptedEnemyWeapon::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// A burst that ended while the weapon still fires starts the next one.
	if (bLocalIsFiring && !ScriptComponent->IsScriptRunning())
	{
		RunScript();
	}
}

FRotator AScriptedEnemyWeapon::GetAimDir_Implementation() const
{
	const AEnemyBase* Enemy = Cast<AEnemyBase>(GetOwner());
	return IsValid(Enemy) ? Enemy->GetAimDirRot() : Super::GetAimDir_Implementation();
}
