#pragma once

// Base of every object offered through IModularFeatures.
class IModularFeature
{
public:
	virtual ~IModularFeature() = default;
};
