#include "CollisionTestActors.h"

#include "Components/PrimitiveComponent.h"

namespace CollisionTestActorsImpl
{
	FString LabelOf(const AActor* Actor)
	{
		const ACollisionTestActor* Test = Cast<ACollisionTestActor>(Actor);
		return Test != nullptr ? Test->Label : (Actor != nullptr ? Actor->GetName() : FString(TEXT("None")));
	}
}

ACollisionTestActor::ACollisionTestActor() = default;

void ACollisionTestActor::BeginPlay()
{
	Super::BeginPlay();
	Events.Add(Label + TEXT(".BeginPlay"));
	if (OnBeginPlayHook)
	{
		OnBeginPlayHook(*this);
	}
}

void ACollisionTestActor::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit)
{
	Super::NotifyHit(MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
	Events.Add(Label + TEXT(".NotifyHit:") + CollisionTestActorsImpl::LabelOf(Other));
	HitSelfMoved.Add(bSelfMoved);
	if (OnNotifyHitHook)
	{
		OnNotifyHitHook(*this);
	}
}

void ACollisionTestActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Events.Add(Label + TEXT(".ActorBeginOverlap:") + CollisionTestActorsImpl::LabelOf(OtherActor));
}

void ACollisionTestActor::NotifyActorEndOverlap(AActor* OtherActor)
{
	Events.Add(Label + TEXT(".ActorEndOverlap:") + CollisionTestActorsImpl::LabelOf(OtherActor));
}

void ACollisionTestActor::BindComponentEvents(UPrimitiveComponent* Component)
{
	Component->OnComponentBeginOverlap.AddDynamic(this, &ACollisionTestActor::HandleBeginOverlap);
	Component->OnComponentEndOverlap.AddDynamic(this, &ACollisionTestActor::HandleEndOverlap);
	Component->OnComponentHit.AddDynamic(this, &ACollisionTestActor::HandleComponentHit);
}

void ACollisionTestActor::HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	Events.Add(Label + (bFromSweep ? TEXT(".BeginOverlapFromSweep:") : TEXT(".BeginOverlap:")) + CollisionTestActorsImpl::LabelOf(OtherActor));
	SweepResults.Add(SweepResult);
	if (OnBeginOverlapHook)
	{
		OnBeginOverlapHook(*this, OtherActor);
	}
}

void ACollisionTestActor::HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	Events.Add(Label + TEXT(".EndOverlap:") + CollisionTestActorsImpl::LabelOf(OtherActor));
}

void ACollisionTestActor::HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	Events.Add(Label + TEXT(".ComponentHit:") + CollisionTestActorsImpl::LabelOf(OtherActor));
}

void ACollisionTestActor::HandleActorHit(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit)
{
	Events.Add(Label + TEXT(".ActorHit:") + CollisionTestActorsImpl::LabelOf(OtherActor));
	if (OnActorHitHook)
	{
		OnActorHitHook(*this);
	}
}
