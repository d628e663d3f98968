/*
 * Both constructors make the controller build UEnemyTestPerception as its perception component,
 * the default one by delegating to the other.
 */
#include "EnemyTargetingTestTypes.h"

AEnemyTestPerceptionController::AEnemyTestPerceptionController()
	: AEnemyTestPerceptionController(FObjectInitializer::Get())
{
}

AEnemyTestPerceptionController::AEnemyTestPerceptionController(const FObjectInitializer& ObjectInitializer)
	: AEnemyControllerBase(ObjectInitializer.SetDefaultSubobjectClass<UEnemyTestPerception>(TEXT("AIPerceptionComponent")))
{
}
