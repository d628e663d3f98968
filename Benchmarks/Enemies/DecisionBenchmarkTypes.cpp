/*
 * Supplies an enemy controller with four behaviours and a scoring rule that counts its calls. The
 * controller's constructor builds the behaviours with staggered settings and keeps them in
 * Choices, from which one runnable behaviour is later drawn and used. A behaviour's update then
 * asks the controller's rotation component to turn towards the current target.
 */
#include "DecisionBenchmarkTypes.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyBase.h"

void UDecisionBenchScoring::CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const
{
	++Calls;
	const AActor* Target = Enemy->GetCurrentTarget();
	// Nearer targets score higher: 1 at distance 0, 0.01 at 99 units. The added 1 keeps the
	// divisor from reaching zero.
	OutScore = Target != nullptr ? 1.f / (1.f + FVector::Dist(Enemy->GetActorLocation(), Target->GetActorLocation())) : 0.f;
	OutBlockTicket = false;
}

void UDecisionBenchBehavior::Update(float DeltaTime)
{
	AEnemyControllerBase* Controller = GetEnemyController();
	const ACorvainCharacter* Target = Controller != nullptr ? Controller->GetTargetCharacter(true) : nullptr;
	if (Target == nullptr)
	{
		return;
	}
	FEnemyRotationRequest Request(EEnemyRotationSource::ERS_RootLookAt, FRotator(0.f, YawOffset, 0.f), 0.5f);
	// The target is only held as const here, while the request's field takes a mutable pointer.
	Request.TargetActor = const_cast<ACorvainCharacter*>(Target);
	Controller->GetEnemyRotationComponent()->AddRotationRequest(Request, true);
}

ADecisionBenchController::ADecisionBenchController()
{
	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);
	const float Bands[] = {600.f, 1500.f, 3000.f, 8000.f};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// Default subobjects of one actor need distinct names, hence the index.
		UDecisionBenchBehavior* Behavior = CreateDefaultSubobject<UDecisionBenchBehavior>(*FString::Printf(TEXT("Behavior%d"), Index));
		Behavior->SetupAttachment(Root);
		Behavior->ConditionSettings.bUseDistToTarget = true;
		Behavior->ConditionSettings.EnterMaxDistToTarget = Bands[Index];
		// The exit distance lies 20% beyond the entry distance, 720 against 600 for the first
		// band, so a target hovering at the edge does not flip the behaviour on and off.
		Behavior->ConditionSettings.ExitMinDistToTarget = Bands[Index] * 1.2f;
		Behavior->RunSettings.bUseMaxActiveTime = true;
		Behavior->RunSettings.MaxActiveTime = 1.f + Index;
		Behavior->RunSettings.bUsePostExitCooldown = true;
		Behavior->RunSettings.PostExitCooldown = 0.5f;
		Behavior->YawOffset = 10.f * Index;
		Choices.Add(Behavior);
	}
}

void ADecisionBenchController::ConfigureActiveBehaviors_Implementation()
{
	EBehaviorRunAttemptResult Result;
	// With nothing runnable the choice is null and no behaviour is started by this call.
	if (UEnemyBehaviorBase* Chosen = UEnemyBehaviorBase::ChooseRandomRunnableBehavior(Choices))
	{
		UseBehaviour(Chosen, Result, EAttackTicketType::None);
	}
}
