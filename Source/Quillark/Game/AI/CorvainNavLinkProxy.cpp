/*
 * Swaps in the enemy link component at construction, then at play moves the first point link into
 * it and registers this proxy as its owner.
 */
#include "Game/AI/CorvainNavLinkProxy.h"

#include "Components/SceneComponent.h"
#include "Game/Enemies/CorvainCustomNavLinkComponent.h"
#include "NavigationSystem.h"

ACorvainNavLinkProxy::ACorvainNavLinkProxy()
	: ACorvainNavLinkProxy(FObjectInitializer::Get())
{
}

// The class must be swapped before the parent constructor creates the component under this name.
ACorvainNavLinkProxy::ACorvainNavLinkProxy(const FObjectInitializer& ObjectInitializer)
	: ANavLinkProxy(ObjectInitializer.SetDefaultSubobjectClass<UCorvainCustomNavLinkComponent>(ANavLinkProxy::SmartLinkComponentName))
{
}

void ACorvainNavLinkProxy::BeginPlay()
{
	Super::BeginPlay();
	if (UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()) == nullptr)
	{
		return;
	}
	if (bConvertToSmartLinks && PointLinks.Num() > 0)
	{
		ConvertFirstPointLink();
	}
	if (UCorvainCustomNavLinkComponent* Link = Cast<UCorvainCustomNavLinkComponent>(GetSmartLinkComp()); IsValid(Link))
	{
		Link->RegisterOwner(this);
	}
}

// Needs at least one point link, which BeginPlay checks. Further point links stay as they are.
void ACorvainNavLinkProxy::ConvertFirstPointLink()
{
	FNavigationLink& First = PointLinks[0];
	// Resolves the area class that GetAreaClass reads below.
	First.InitializeAreaClass();
	UNavLinkCustomComponent* Link = GetSmartLinkComp();
	Link->SetLinkData(First.Left, First.Right, First.Direction);
	Link->SetEnabledArea(First.GetAreaClass());
	bSmartLinkIsRelevant = true;
	Link->SetEnabled(true);
	Link->SetNavigationRelevancy(true);
	// Removed so that the crossing is not offered twice. First refers into this array, so every
	// read of it must come before.
	PointLinks.RemoveAt(0);
	UNavigationSystemV1::UpdateActorInNavOctree(*this);
}

void ACorvainNavLinkProxy::GetNavLinkData(FVector& OutLeftPoint, FVector& OutRightPoint, int32& OutDirection) const
{
	FVector Left = FVector::ZeroVector;
	FVector Right = FVector::ZeroVector;
	ENavLinkDirection::Type Direction = ENavLinkDirection::BothWays;
	if (const UNavLinkCustomComponent* Link = GetSmartLinkComp())
	{
		Link->GetLinkData(Left, Right, Direction);
	}
	// Link ends are relative to the actor: with an unrotated, unscaled root at X 100, a left end
	// at X 50 comes out at 150. Without a smart link both ends are the root's position.
	const FTransform ToWorld = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	OutLeftPoint = ToWorld.TransformPosition(Left);
	OutRightPoint = ToWorld.TransformPosition(Right);
	OutDirection = Direction == ENavLinkDirection::LeftToRight ? 1 : (Direction == ENavLinkDirection::RightToLeft ? -1 : 0);
}
