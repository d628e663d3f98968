/*
 * Tracks how often each pattern can still occur in the wave, compares that with the share its
 * weight asks for, and can log the comparison as CSV. The base tracker derives the expected
 * shares, the current shares and their difference from the per-pattern counts. The corrector feeds
 * that difference through a PID step to get adjusted weights, then lets the base write its lines.
 * Initialize must come before update, which does nothing without it.
 */
#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"

#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Misc/Paths.h"

#include <cmath>
#include <ios>

void DistributionTracker::reset()
{
	if (csvStream.is_open())
	{
		csvStream.close();
	}
	// Left failed, so nothing is written until the next initialize opens the file again.
	csvStream.setstate(std::ios::failbit);
	targetDistribution.clear();
	possibleCounts.clear();
	patternCount = -1;
	waveCellCount = -1;
}

FString DistributionTracker::GetCsvFilename()
{
	return FPaths::ProjectLogDir() / TEXT("PatternDistributions.csv");
}

void DistributionTracker::initialize(const FIntVector& WaveDimensions, const PatternSet& Patterns)
{
	reset();
	waveCellCount = WaveDimensions.X * WaveDimensions.Y * WaveDimensions.Z;
	patternCount = (int32)Patterns.patterns.size();
	float Sum = 0.f;
	for (const PalettedBlockGrid& Pattern : Patterns.patterns)
	{
		Sum += Pattern.weight;
	}
	for (const PalettedBlockGrid& Pattern : Patterns.patterns)
	{
		targetDistribution.push_back(Pattern.weight / Sum);
	}
	// Every pattern starts out possible in every cell.
	possibleCounts.assign(patternCount, waveCellCount);
	if (loggingEnabled)
	{
		csvStream.clear();
		csvStream.open(TCHAR_TO_UTF8(*GetCsvFilename()), std::ios::out | std::ios::trunc);
		if (!csvStream.is_open())
		{
			csvStream.setstate(std::ios::failbit);
		}
	}
}

// Returns the scaled share, or 0 for an index out of range; the other shares stay as they are.
float DistributionTracker::scaleTargetWeight(int32 PatternIndex, float Factor)
{
	if (PatternIndex < 0 || PatternIndex >= (int32)targetDistribution.size())
	{
		return 0.f;
	}
	targetDistribution[PatternIndex] *= Factor;
	return targetDistribution[PatternIndex];
}

float DistributionTracker::progress() const
{
	int32 Remaining = 0;
	for (int32 Count : possibleCounts)
	{
		Remaining += Count;
	}
	// With 10 cells and 4 patterns, All is 40. Progress is 0 while 40 possibilities remain and 1
	// at 10, one pattern per cell, hence the divisor of 30.
	const int32 All = waveCellCount * patternCount;
	return (float)(All - Remaining) / (float)(All - waveCellCount);
}

std::vector<float> DistributionTracker::currentDistribution() const
{
	float Sum = 0.f;
	for (int32 Count : possibleCounts)
	{
		Sum += (float)Count;
	}
	std::vector<float> Result;
	Result.reserve(possibleCounts.size());
	for (int32 Count : possibleCounts)
	{
		Result.push_back((float)Count / Sum);
	}
	return Result;
}

// Blends from uniform shares at the start to the target shares at the end. At progress 0.5 with 4
// patterns, a target of 0.4 gives 0.2 + 0.125 = 0.325.
std::vector<float> DistributionTracker::expectedDistribution() const
{
	const float X = progress();
	const float Uniform = (1.f - X) / (float)patternCount;
	std::vector<float> Result;
	Result.reserve(targetDistribution.size());
	for (float Target : targetDistribution)
	{
		Result.push_back(X * Target + Uniform);
	}
	return Result;
}

// Positive where a pattern has a smaller share than expected at this progress, so positive gains
// raise its weight.
std::vector<float> DistributionTracker::error() const
{
	std::vector<float> Result = expectedDistribution();
	const std::vector<float> Current = currentDistribution();
	for (size_t Index = 0; Index < Result.size(); ++Index)
	{
		Result[Index] -= Current[Index];
	}
	return Result;
}

void DistributionTracker::writeLine(const std::vector<float>& Values)
{
	for (float Value : Values)
	{
		// The stream's default form: %g, six significant digits.
		csvStream << Value << ", ";
	}
	csvStream << "\n";
	csvStream.flush();
}

void DistributionTracker::update()
{
	// With logging off the stream keeps the failed state from reset, so this check also skips the
	// work.
	if (!csvStream.good() || !isInitialized())
	{
		return;
	}
	writeLine(targetDistribution);
	writeLine(expectedDistribution());
	writeLine(currentDistribution());
	writeLine(error());
}

void PidDistributionCorrector::reset()
{
	correctedWeights.clear();
	updateCounter = -1;
	updateInterval = -1;
	DistributionTracker::reset();
}

void PidDistributionCorrector::initialize(const FIntVector& WaveDimensions, const PatternSet& Patterns)
{
	// Must run first: it sets patternCount, which sizes the arrays below.
	DistributionTracker::initialize(WaveDimensions, Patterns);
	previousError.assign(patternCount, 0.f);
	smoothedErrorDerivative.assign(patternCount, 0.f);
	errorIntegral.assign(patternCount, 0.f);
}

float PidDistributionCorrector::scaleTargetWeight(int32 PatternIndex, float Factor)
{
	// The corrected weights are empty until the first correction. Scaling the target as well makes
	// the factor outlast the next correction, which recomputes the weights from the target.
	if (PatternIndex >= 0 && PatternIndex < (int32)correctedWeights.size())
	{
		correctedWeights[PatternIndex] *= Factor;
	}
	return DistributionTracker::scaleTargetWeight(PatternIndex, Factor);
}

void PidDistributionCorrector::update()
{
	// Before the first initialize (or after a reset) there is nothing to correct or write.
	if (!isInitialized())
	{
		return;
	}
	// Zero would be a modulo by zero below; -1 becomes the largest uint32 instead.
	if (updateInterval == 0)
	{
		updateInterval = -1;
	}
	// From -1 the counter wraps to 0, so the first update corrects. With an interval of 4, updates
	// 1, 5 and 9 do.
	updateCounter = (int32)(((uint32)updateCounter + 1u) % (uint32)updateInterval);
	if (updateCounter == 0)
	{
		correct();
	}
	DistributionTracker::update();
}

void PidDistributionCorrector::correct()
{
	// A step that is not positive would run the integral and the derivative backwards.
	const float Dt = updateInterval > 0 ? (float)updateInterval : 1.f;
	const std::vector<float> Error = error();
	// Raised to the step so that smoothing follows elapsed updates: 0.5 with a step of 2 keeps
	// 0.25 of the old derivative.
	const float Smoothing = (float)std::pow((double)derivativeSmoothing, (double)Dt);
	correctedWeights.resize(patternCount);
	for (int32 Index = 0; Index < patternCount; ++Index)
	{
		const float RawDerivative = (Error[Index] - previousError[Index]) / Dt;
		previousError[Index] = Error[Index];
		smoothedErrorDerivative[Index] = Smoothing * smoothedErrorDerivative[Index] + (1.f - Smoothing) * RawDerivative;
		errorIntegral[Index] += Dt * Error[Index];
		// With gains (2, 0, 0), an error of 0.1 gives 1.2, turning a target of 0.25 into 0.3.
		const float Factor = 1.f + pidGains.X * Error[Index] + pidGains.Y * errorIntegral[Index] + pidGains.Z * smoothedErrorDerivative[Index];
		const float Weight = targetDistribution[Index] * Factor;
		// Not above zero, NaN included, is no chance at all.
		correctedWeights[Index] = Weight > 0.f ? Weight : 0.f;
	}
}
