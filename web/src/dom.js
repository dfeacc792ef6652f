// Building the page's elements. Every text goes in as text, never as markup: a case name or a
// file name from anyone shows as the characters it holds.
function build(node, props, children) {
  for (const [name, value] of Object.entries(props)) {
    if (value === undefined || value === null || value === false) {
      continue;
    }
    if (name === 'class') {
      node.setAttribute('class', value);
    } else if (name === 'text') {
      node.textContent = value;
    } else if (name.startsWith('on') && typeof value === 'function') {
      node.addEventListener(name.slice(2), value);
    } else {
      node.setAttribute(name, value === true ? '' : String(value));
    }
  }
  node.append(...children.flat().filter((child) => child !== null && child !== undefined && child !== false));
  return node;
}

export function el(tag, props = {}, ...children) {
  return build(document.createElement(tag), props, children);
}

const SVG = 'http://www.w3.org/2000/svg';

export function svg(tag, props = {}, ...children) {
  return build(document.createElementNS(SVG, tag), props, children);
}

// Calls `work` once things have been quiet for `ms` milliseconds.
export function debounce(work, ms) {
  let timer = 0;
  const call = (...args) => {
    clearTimeout(timer);
    timer = setTimeout(() => work(...args), ms);
  };
  call.now = (...args) => {
    clearTimeout(timer);
    work(...args);
  };
  return call;
}

// Drawing for a view that draws only while it is in sight: what comes while it is out of sight
// is drawn, the last of it only, when it comes into sight.
export function whileInSight(draw) {
  let visible = false;
  let pending = null;
  return {
    update(value) {
      if (visible) {
        draw(value);
      } else {
        pending = value;
      }
    },
    shown(isVisible) {
      visible = isVisible;
      if (visible && pending !== null) {
        const value = pending;
        pending = null;
        draw(value);
      }
    },
  };
}
