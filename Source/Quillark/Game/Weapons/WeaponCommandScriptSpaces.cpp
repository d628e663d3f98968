// The weapon script's spaces: owner, up, and conversions of locations, rotations and directions.
#include "Game/Weapons/WeaponCommandScriptRunner.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/Actor.h"
#include "Math/RotationMatrix.h"

// The frames a weapon script places things in, and the update that fills them from the owner.

namespace
{
	// X is kept exactly; Z only settles the roll around it and is adjusted to be perpendicular.
	FQuat QuatFromXZ(const FVector& X, const FVector& Z) { return FRotationMatrix::MakeFromXZ(X, Z).ToQuat(); }

	struct FSpaceFrame
	{
		FQuat Rotation = FQuat::Identity;
		FVector Origin = FVector::ZeroVector;
		// False for Absolute (and values above it, for rotations and directions): nothing applies.
		bool bRotates = true;
	};
}

AActor* FWeaponCommandScriptRunner::GetOwnerActor() const
{
	UObject* Owner = Context.Owner.Get();
	if (AActor* Actor = Cast<AActor>(Owner))
	{
		return Actor;
	}
	const UActorComponent* Component = Cast<UActorComponent>(Owner);
	return Component ? Component->GetOwner() : nullptr;
}

FVector FWeaponCommandScriptRunner::GetParentUp() const
{
	return ParentTransform.GetRotation().RotateVector(FVector::UpVector);
}

namespace
{
	// Builds the origin and rotation that the three Convert methods apply. The origin is the same
	// for every space but Absolute; the space picks the rotation.
	FSpaceFrame FrameOf(const FWeaponCommandScriptRunner& Runner, EWeaponScriptSpaceDesc Space, bool bForLocation)
	{
		FSpaceFrame Frame;
		// Every bullet spawn asks for two frames: the parent's and the attached bullet's parts are
		// looked up only for the spaces that read them.
		if (Space == EWeaponScriptSpaceDesc::Absolute)
		{
			Frame.bRotates = false;
			return Frame;
		}
		const FQuat Rp = Runner.ParentTransform.GetRotation();
		FQuat FirstRow = Rp;
		Frame.Origin = Runner.ParentTransform.GetTranslation();
		const FBulletInstance* Attached = Runner.AttachedBullet.Get();
		// A living attached bullet moves the origin for all these spaces, but its flight direction
		// turns only Parent and unknown spaces. The others keep their own rotation at the bullet's
		// position.
		if (Attached && Attached->IsAlive())
		{
			Frame.Origin = Attached->Position;
			FirstRow = QuatFromXZ(Attached->Direction, Runner.GetParentUp());
		}
		switch (Space)
		{
		case EWeaponScriptSpaceDesc::Parent:
			Frame.Rotation = FirstRow;
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_ParentOrgRot:
			Frame.Rotation = Rp;
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_OrgAimRot:
			Frame.Rotation = Runner.OrgAimRotation;
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_WeaponRot:
			Frame.Rotation = Runner.WeaponTransform.GetRotation();
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_AbsoluteRot:
			Frame.Rotation = FQuat::Identity;
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_HitNormal:
			Frame.Rotation = QuatFromXZ(Runner.HitNormal, Runner.GetParentUp());
			break;
		case EWeaponScriptSpaceDesc::ParentCurPos_BounceDir:
		{
			const FVector N = Runner.HitNormal;
			const FVector Fw = Rp.RotateVector(FVector::ForwardVector);
			// Mirrors the parent's forward axis at the hit surface. Forward (0.6, 0, -0.8) on
			// normal (0, 0, 1) has a dot product of -0.8, which gives (0.6, 0, 0.8). The normal
			// serves as up.
			Frame.Rotation = QuatFromXZ(FBulletInstance::SafeUnit(Fw - N * (2.f * (Fw | N))), N);
			break;
		}
		default:
			// Unknown spaces: as Absolute for turns, the first row's frame for places.
			Frame.bRotates = bForLocation;
			Frame.Rotation = FirstRow;
			break;
		}
		return Frame;
	}
}

FVector FWeaponCommandScriptRunner::ConvertLocationSpace(const FVector& Value, EWeaponScriptSpaceDesc Space) const
{
	const FSpaceFrame Frame = FrameOf(*this, Space, true);
	return Frame.bRotates ? Frame.Origin + Frame.Rotation.RotateVector(Value) : Value;
}

FQuat FWeaponCommandScriptRunner::ConvertRotationSpace(const FQuat& Value, EWeaponScriptSpaceDesc Space) const
{
	const FSpaceFrame Frame = FrameOf(*this, Space, false);
	// The value turns first and the frame second, so the value is read as local to the frame.
	return Frame.bRotates ? Frame.Rotation * Value : Value;
}

FVector FWeaponCommandScriptRunner::ConvertDirectionSpace(const FVector& Value, EWeaponScriptSpaceDesc Space) const
{
	// This space's rotation is identity, so the frame lookup can be spared.
	if (Space == EWeaponScriptSpaceDesc::ParentCurPos_AbsoluteRot)
	{
		return Value;
	}
	const FSpaceFrame Frame = FrameOf(*this, Space, false);
	return Frame.bRotates ? Frame.Rotation.RotateVector(Value) : Value;
}

// Reads pose and aim first, then works out the new frames from the old ones, and writes
// ParentTransform last. Without an owner actor nothing changes.
void FWeaponCommandScriptRunner::UpdatePosAndAim(bool bPosition, bool bRotation, bool bApplyDelta, EWeaponScriptUpdatePos PosRule, EWeaponScriptSpaceDesc Space)
{
	AActor* OwnerActor = GetOwnerActor();
	if (!OwnerActor)
	{
		return;
	}
	FQuat G = FQuat::Identity;
	FVector H = FVector::ZeroVector;
	if (const USceneComponent* Component = Cast<USceneComponent>(Context.Owner.Get()))
	{
		G = Component->GetComponentQuat();
		H = Component->GetComponentLocation();
		// Goes through Euler angles only when an axis has to be dropped. Both flags act only when
		// the owner is itself a scene component.
		if (bIgnoreTransformPitch || bIgnoreTransformRoll)
		{
			FRotator Rotator = Component->GetComponentRotation();
			Rotator.Pitch = bIgnoreTransformPitch ? 0.f : Rotator.Pitch;
			Rotator.Roll = bIgnoreTransformRoll ? 0.f : Rotator.Roll;
			G = Rotator.Quaternion();
		}
	}
	else if (const USceneComponent* Root = OwnerActor->GetRootComponent())
	{
		G = Root->GetComponentQuat();
		H = Root->GetComponentLocation();
	}
	FQuat A = G;
	// A gun replaces the aim and the position, but the parent's rotation still comes from the
	// component.
	if (const AGunBase* Gun = Cast<AGunBase>(OwnerActor); IsValid(Gun))
	{
		A = Gun->GetAimDir().Quaternion();
		H = Gun->GetBulletOutLocation();
	}
	const FVector Op = ParentTransform.GetTranslation();
	const FQuat Rp = ParentTransform.GetRotation();
	FVector Hn = Op;
	if (bPosition)
	{
		// The up axis of the script's rotation in the given space. It has to be taken while
		// ParentTransform still holds the old frame.
		const FVector U = ConvertRotationSpace(ScriptRotation, Space).RotateVector(FVector::UpVector);
		switch (PosRule)
		{
		case EWeaponScriptUpdatePos::Horizontal:
			// Follows the owner across the plane and keeps the old height along U. With U (0, 0,
			// 1), old (0, 0, 50) and owner (100, 0, 80), the result is (100, 0, 50).
			Hn = H + U * (U | (Op - H));
			break;
		case EWeaponScriptUpdatePos::Vertical:
			// The reverse: only the height follows, so the same numbers give (0, 0, 80).
			Hn = Op + U * (U | (H - Op));
			break;
		default:
			Hn = H;
			break;
		}
	}
	const FQuat Gn = bRotation ? G : Rp;
	if (!bApplyDelta)
	{
		ParentTransform = FTransform(Gn, Hn);
		WeaponTransform = ParentTransform;
		if (bRotation)
		{
			// The aim relative to the new parent: Gn * ScriptRotation gives A again.
			ScriptRotation = Gn.Inverse() * A;
			OrgAimRotation = A;
		}
		if (bPosition)
		{
			ScriptPosition = FVector::ZeroVector;
		}
		return;
	}
	if (bRotation)
	{
		// Re-expresses the script's old world rotation, Rp * ScriptRotation, in the new parent
		// frame and puts the aim's change since OrgAimRotation in front. With an unchanged aim
		// that change is identity, so the script keeps its world rotation while the parent turns.
		// OrgAimRotation may move on only after this.
		ScriptRotation = ((OrgAimRotation.Inverse() * A) * (Gn.Inverse() * (Rp * ScriptRotation))).GetNormalized(1e-8f);
		OrgAimRotation = A;
	}
	ParentTransform = FTransform(Gn, Hn);
	WeaponTransform = ParentTransform;
}
