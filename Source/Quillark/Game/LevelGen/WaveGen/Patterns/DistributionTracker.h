#pragma once

#include "CoreMinimal.h"

#include <fstream>
#include <vector>

struct PatternSet;

/**
 * Follows how many wave cells each pattern is still possible in against the patterns' target
 * distribution, and can write both to "PatternDistributions.csv" in the log folder, four lines
 * (target, expected, current, error) a solver step.
 */
class QUILLARK_API DistributionTracker
{
public:
	virtual ~DistributionTracker() = default;

	virtual void reset();
	virtual void initialize(const FIntVector& WaveDimensions, const PatternSet& Patterns);
	// Multiplies one target weight; returns the new value.
	virtual float scaleTargetWeight(int32 PatternIndex, float Factor);
	virtual void update();
	virtual const std::vector<float>& getWeights() const = 0;

	bool loggingEnabled = false;
	int32 patternCount = -1;
	int32 waveCellCount = -1;
	std::vector<float> targetDistribution;
	std::vector<int32> possibleCounts;

	bool isInitialized() const { return patternCount > 0 && (int32)possibleCounts.size() == patternCount; }
	// 0 when every pattern is possible everywhere, 1 when every cell has one left.
	float progress() const;
	std::vector<float> currentDistribution() const;
	std::vector<float> expectedDistribution() const;
	std::vector<float> error() const;

	static FString GetCsvFilename();

protected:
	std::ofstream csvStream;

private:
	void writeLine(const std::vector<float>& Values);
};

// Scales each pattern's target weight by a PID term of the error between the expected and the
// current distribution, every updateInterval solver steps.
class QUILLARK_API PidDistributionCorrector : public DistributionTracker
{
public:
	virtual void reset() override;
	virtual void initialize(const FIntVector& WaveDimensions, const PatternSet& Patterns) override;
	virtual float scaleTargetWeight(int32 PatternIndex, float Factor) override;
	virtual void update() override;
	virtual const std::vector<float>& getWeights() const override { return correctedWeights; }

	int32 updateInterval = -1;
	float derivativeSmoothing = 0.5f;
	FVector pidGains = FVector(0.f, 0.f, 0.f);
	int32 updateCounter = -1;

private:
	void correct();

	std::vector<float> correctedWeights;
	std::vector<float> previousError;
	std::vector<float> smoothedErrorDerivative;
	std::vector<float> errorIntegral;
};
