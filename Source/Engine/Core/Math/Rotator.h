/*
 * Holds an orientation as three plain angles in degrees, with arithmetic that works on each axis
 * separately. Nothing wraps the angles on construction or arithmetic, so values beyond a turn
 * persist until Clamp or Normalize is called. Comparisons differ in this: operator== looks at the
 * raw numbers, while Equals, IsNearlyZero and IsZero wrap first. Turning vectors and composing
 * orientations need the matrix or quaternion forms.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"

class FArchive;
/* Quat.h includes this header, so FQuat can only be declared here; code that needs its members
   belongs in the source file. */
struct FQuat;

/** Orientation in degrees: Pitch about the right axis (Y), Yaw about the up axis (Z), Roll about the forward axis (X). */
struct CORE_API FRotator
{
	float Pitch = 0.f;
	float Yaw = 0.f;
	float Roll = 0.f;

	static const FRotator ZeroRotator;

	constexpr FRotator() = default;
	explicit constexpr FRotator(float InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	/* The argument is ignored, and the member initialisers leave the angles at zero. */
	explicit FRotator(EForceInit) {}
	explicit FRotator(const FQuat& Quat);

	FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	FRotator operator*(float Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	/* Negates the angles, which in general is not the inverse rotation; GetInverse gives that. */
	FRotator operator-() const { return FRotator(-Pitch, -Yaw, -Roll); }
	FRotator& operator+=(const FRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
	FRotator& operator-=(const FRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }
	FRotator& operator*=(float Scale) { Pitch *= Scale; Yaw *= Scale; Roll *= Scale; return *this; }
	/* Exact comparison: a yaw of 0 and one of 360 differ here but match in Equals. */
	bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	bool operator!=(const FRotator& R) const { return !(*this == R); }

	/** Wraps to [0, 360). */
	static float ClampAxis(float Angle);
	/** Wraps to (-180, 180]. */
	static float NormalizeAxis(float Angle);
	/* A byte holds 256 steps of 1.40625 degrees, so a round trip can move an angle by about 0.7
	   degrees and returns it in [0, 360). */
	static uint8 CompressAxisToByte(float Angle);
	static float DecompressAxisFromByte(uint8 Angle);
	/* 65536 steps of about 0.0055 degrees. */
	static uint16 CompressAxisToShort(float Angle);
	static float DecompressAxisFromShort(uint16 Angle);
	/** From (Roll, Pitch, Yaw) in degrees. */
	static FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }

	/* Changes this rotator and returns a copy, so a chained second Add would change only the copy. */
	FRotator Add(float DeltaPitch, float DeltaYaw, float DeltaRoll) { Pitch += DeltaPitch; Yaw += DeltaYaw; Roll += DeltaRoll; return *this; }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const;
	/* Whole turns count as zero, so 360 and -720 pass, but there is no tolerance. */
	bool IsZero() const { return ClampAxis(Pitch) == 0.f && ClampAxis(Yaw) == 0.f && ClampAxis(Roll) == 0.f; }
	/** Same orientation per axis, angles compared after wrapping. */
	bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }
	FRotator GetInverse() const;
	FRotator GridSnap(const FRotator& RotGrid) const;
	/** Each axis wrapped to [0, 360). */
	FRotator Clamp() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	/** Each axis wrapped to (-180, 180]. */
	FRotator GetNormalized() const { FRotator R = *this; R.Normalize(); return R; }
	FRotator GetDenormalized() const { return Clamp(); }
	void Normalize() { Pitch = NormalizeAxis(Pitch); Yaw = NormalizeAxis(Yaw); Roll = NormalizeAxis(Roll); }
	float GetManhattanDistance(const FRotator& R) const;
	/* The same orientation by other angles, left unwrapped: (10, 20, 30) becomes (170, 200, 210). */
	FRotator GetEquivalentRotator() const { return FRotator(180.0f - Pitch, Yaw + 180.0f, Roll + 180.0f); }

	/** The unit forward direction (roll plays no part). */
	FVector Vector() const;
	FQuat Quaternion() const;
	/** (Roll, Pitch, Yaw) in degrees. */
	FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;

	/** "P=%f Y=%f R=%f" */
	FString ToString() const;
	/* Reads the ToString form; true only if all three keys were read. */
	bool InitFromString(const FString& InSourceString);

	friend FRotator operator*(float Scale, const FRotator& R) { return R * Scale; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FRotator& R);
};
