// The helper library's enemy helpers: the enemy perception and its target, and where an enemy
// faces; the game menus that take the game over.
#include "CorvainHelperLibrary.h"

#include "AIController.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "GameFramework/Pawn.h"
#include "MathUtil.h"
#include "UI/CipherglyphWidget.h"
#include "UI/FocusLostWidget.h"
#include "UI/JoiningInviteScreen.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/SocialLobbyDeviceScreenWidget.h"
#include "ZRNScreenManager.h"

namespace CorvainHelperLibraryAI
{
	// An actor without a root component counts as standing at the world origin. Actor is
	// dereferenced at once, so callers check it for null first.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor->GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

// Takes a controller directly, or a pawn, whose controller is then used. A null actor falls
// through both casts and gives null, as does an unpossessed pawn or a perception component of
// another class.
UCorvainEnemyPerceptionComponent* UCorvainHelperLibrary::GetEnemyPerceptionComponentFromActor(AActor* Actor)
{
	const AAIController* Controller = Cast<AAIController>(Actor);
	if (Controller == nullptr)
	{
		const APawn* Pawn = Cast<APawn>(Actor);
		Controller = Pawn != nullptr ? Cast<AAIController>(Pawn->GetController()) : nullptr;
	}
	return Controller != nullptr ? Cast<UCorvainEnemyPerceptionComponent>(Controller->GetPerceptionComponent()) : nullptr;
}

ACorvainCharacter* UCorvainHelperLibrary::GetEnemyPerceptionTargetAsCorvainCharacter(UAIPerceptionComponent* PerceprionComponent)
{
	const UCorvainEnemyPerceptionComponent* Perception = Cast<UCorvainEnemyPerceptionComponent>(PerceprionComponent);
	return Perception != nullptr ? Cast<ACorvainCharacter>(Perception->GetTargetActor(false)) : nullptr;
}

// The result is a world location to look at, not a direction. An invalid enemy gives the zero
// vector, while an enemy without its own perception component looks straight at the main player.
FVector UCorvainHelperLibrary::RequestFaceBothPlayers(AActor* Enemy, AActor* MainPlayer, float MaxAngleBetween, float BlendWeight)
{
	using namespace CorvainHelperLibraryAI;
	if (!IsValid(Enemy))
	{
		return FVector::ZeroVector;
	}
	const FVector EnemyLocation = RootLocation(Enemy);
	if (!IsValid(MainPlayer))
	{
		const USceneComponent* Root = Enemy->GetRootComponent();
		// A point 1000 units straight ahead leaves the enemy facing the way it already does.
		return EnemyLocation + 1000.f * (Root != nullptr ? Root->GetForwardVector() : FVector::ForwardVector);
	}
	const FVector MainLocation = RootLocation(MainPlayer);
	const UCorvainEnemyPerceptionComponent* Perception = GetEnemyPerceptionComponentFromActor(Enemy);
	if (Perception == nullptr)
	{
		return MainLocation;
	}
	// Only the nearest target besides the main player is weighed.
	for (const AActor* Other : Perception->GetTargetsByScheme(ETargetScheme::Closest, false))
	{
		if (Other == MainPlayer || Other == nullptr)
		{
			continue;
		}
		const FVector OtherLocation = RootLocation(Other);
		// The factor is 180 / pi, so MaxAngleBetween is compared in degrees. Abs drops the sign: a
		// second player 30 degrees to the left counts the same as one 30 degrees to the right.
		const float Degrees = FMath::Abs(UMathUtil::VectorAngle(MainLocation - EnemyLocation, OtherLocation - EnemyLocation) * 57.295776f);
		// Too wide an angle falls back to the main player alone. Otherwise the weight slides the
		// point along the line between both: with the main player at x = 0, the other at x = 400
		// and a weight of 0.25, the enemy faces x = 100. A weight of 0 is the main player and 1
		// the other one.
		return Degrees > MaxAngleBetween ? MainLocation : MainLocation + (OtherLocation - MainLocation) * BlendWeight;
	}
	return MainLocation;
}

// True means that the perception component was found and the focus was set from it. It is also
// true when there is no target, so it does not tell whether the enemy has something to face.
bool UCorvainHelperLibrary::RequestFaceEnemyPerceptionTarget(AAIController* Actor)
{
	const UCorvainEnemyPerceptionComponent* Perception = Actor != nullptr ? Cast<UCorvainEnemyPerceptionComponent>(Actor->GetPerceptionComponent()) : nullptr;
	if (Perception == nullptr)
	{
		return false;
	}
	// No target clears the gameplay focus.
	Actor->SetFocus(Perception->GetTargetActor(false), EAIFocusPriority::Gameplay);
	return true;
}

bool UCorvainHelperLibrary::IsInGameMenu(const UObject* WorldContextObject)
{
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(WorldContextObject);
	if (Screens == nullptr)
	{
		return false;
	}
	// Only screens of these classes count as game menus, so a new menu that takes the game over
	// has to be added here to be noticed.
	const TSubclassOf<UZRNScreenWidget> GameMenus[] = {UJoiningInviteScreen::StaticClass(), UNetworkErrorTutorialWidget::StaticClass(), UPeripheralDisconnectWidget::StaticClass(),
		USocialLobbyDeviceScreenWidget::StaticClass(), UFocusLostWidget::StaticClass(), UCipherglyphWidget::StaticClass()};
	for (const TSubclassOf<UZRNScreenWidget>& Menu : GameMenus)
	{
		if (Screens->HasScreenByClass(Menu))
		{
			return true;
		}
	}
	return false;
}
